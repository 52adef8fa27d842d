// The loading pass of code-built screens. Where the platform reads a screen from its stored description, the
// framework builds it in code; to keep the rules that depend on "being loaded" (a caption set before a button's
// kind is kept; a panel snaps to its raster), a screen is built inside a LoadingScope:
//
//     {
//         vcl::LoadingScope loading(form);   // isLoading(w) is true for the form and everything below it
//         button->setCaption("Ende");
//         button->setKind(bkZurueck);        // keeps "Ende"
//     }                                      // every vcl::Control below the form gets loaded()
#pragma once

class QObject;
class QWidget;

namespace vcl {

class LoadingScope
{
public:
    explicit LoadingScope(QWidget *root);
    ~LoadingScope();
    LoadingScope(const LoadingScope &) = delete;
    LoadingScope &operator=(const LoadingScope &) = delete;

private:
    QWidget *m_root;
};

// True while `object` or one of its parents is inside a LoadingScope.
bool isLoading(const QObject *object);

// Whether screens are being designed. There is no designer: the program never designs, so this is false
// unless a test switches it on to reach what the framework's controls do at design time (take a record
// field's settings once, mark an unknown field name). One state for the whole process.
bool isDesigning();
void setDesigning(bool on);

} // namespace vcl
