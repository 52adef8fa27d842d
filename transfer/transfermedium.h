// The transfer medium: the place that holds the volumes of an archive (a removable drive, a directory
// profile on the network, a transfer directory, a partner computer). Every medium implements this contract;
// the medium factory keeps the registered media by code and creates each on first use. FindNewestArchive is
// the rule by which reading media choose the archive file.
#pragma once

#include "general/filesystem/coderegistry.h"
#include "general/foundation/exception.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;

// An unknown medium code: "Unbekanntes Medium: %s".
class EMediumFactoryError : public Exception
{
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EMediumFactoryError"); }
};

class TTransferMedium
{
public:
    // Constructed by the factory with the registered parameter.
    explicit TTransferMedium(const QString &parameter);
    virtual ~TTransferMedium();
    TTransferMedium(const TTransferMedium &) = delete;
    TTransferMedium &operator=(const TTransferMedium &) = delete;

    QString Kennung; // the archive identifier volume names are built from ("INST")
    quint8 Mode = 0; // 0 reading (restore), 1 writing
    QString Format;  // "SAR" or "ZIP"; a reading medium sets it to the format of the file it found
    // Lets the owner choose the local name of a ZIP work file.
    std::function<void(TTransferMedium *sender, QString &fileName)> OnGetZipFileName;

    // True when the medium holds one volume at a time and the user changes volumes.
    virtual bool GetRemoveable() = 0;
    virtual qint64 GetFreeSpace() = 0;
    // The medium's setting as one text (drive, profile, directory or connection settings).
    virtual QString GetParm() = 0;
    virtual void SetParm(const QString &parm) = 0;
    // The title of the parameter page for this medium.
    virtual QString GetCaption() = 0;
    // For a ZIP archive spread over volumes: the local file to join into and the first volume to join from.
    virtual void GetMediumNames(QString &target, QString &source) = 0;
    // Builds the settings controls on `panel`.
    virtual void ConfigStart(QWidget *panel) = 0;
    // Checks the settings; reports what is wrong unless `silent`.
    virtual bool ConfigValidate(bool silent) = 0;
    // Tears the settings controls down; without `discard` it first takes their values.
    virtual void ConfigEnd(bool discard) = 0;
    // Opens the next volume (or the whole archive) and gives the name of the file it opened; none when it
    // cannot (the medium has reported why when `reportErrors`). A reading medium may change Format here.
    virtual std::unique_ptr<QIODevice> CreateStream(QString &fileName, bool reportErrors) = 0;
    // Ends the use of a stream, `ok` when it is whole: the base frees it, and gives a volume it created its
    // name only then (closeMediumFile); `ok` turns false when that fails.
    virtual void FreeStream(std::unique_ptr<QIODevice> stream, bool &ok);
    // Makes volume `volume` available, asking the user where needed; false when the user gives up.
    virtual bool InsertMedium(int volume) = 0;

    // The container of the settings controls while they exist (between ConfigStart and ConfigEnd), else none.
    QWidget *settingsPage() const { return m_page; }

protected:
    // Makes the one container of the settings controls on `panel` (freeing one made before): it fills the
    // panel and follows its size, so that the controls are placed in the panel's coordinates.
    QWidget *makeSettingsPage(QWidget *panel);
    // Frees the container and its controls; the medium's destructor does it when the configuration is
    // still open.
    void freeSettingsPage();

private:
    QPointer<QWidget> m_page;
};

// The "class" of a medium: makes an instance from the registered parameter.
using TTransferMediumClass = CodeRegistry<TTransferMedium>::Class;

template <class Medium> std::unique_ptr<TTransferMedium> mediumClass(const QString &parameter)
{
    return std::make_unique<Medium>(parameter);
}

class TMediumFactory : public QObject
{
    Q_OBJECT
public:
    explicit TMediumFactory(QObject *parent = nullptr);
    ~TMediumFactory() override;

    // Registers `code` (must not contain "="); ignored when the code is registered already.
    void RegisterMedium(const QString &code, const QString &caption, const QString &parameter,
                        TTransferMediumClass mediumClass);
    int GetCount() const { return int(m_registry.entries().size()); }
    QString GetCode(int index) const { return m_registry.code(index); }
    QString GetCaption(int index) const { return m_registry.captions().value(index); }
    // The instance for `code` (without regard to case), created on first use and kept by the factory;
    // EMediumFactoryError for a code that is not registered.
    TTransferMedium *GetMedium(const QString &code);
    // Frees the instances and forgets every registration.
    void Clear() { m_registry.clear(); }

private:
    CodeRegistry<TTransferMedium> m_registry;
};

// Picks the newest file matching `pattern` (Windows form, with directory) whose extension is ".UEB", ".SAR" or
// ".ZIP": `path` becomes the pattern's directory and its name, `format` "ZIP" for ".ZIP" and "SAR" otherwise.
// Times are compared as unsigned packed date-times; of equal times the first by name wins. False (and both
// empty) when no file qualifies.
bool FindNewestArchive(const QString &pattern, QString &path, QString &format);
// The same choice over the files of several patterns.
bool FindNewestArchive(const QStringList &patterns, QString &path, QString &format);
