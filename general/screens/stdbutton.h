// The standard buttons that screens place: TQORStdButton (push button with glyph, dialog roles and focus
// frame) and TQORStdSpeedButton (flat, takes no focus). A button's kind supplies the standard caption, glyph
// and, for TQORStdButton, Default/Cancel/ModalResult; a button whose kind values were changed by hand reads
// as bkCustom from then on.
#pragma once

#include "general/foundation/qorcolor.h"
#include "general/foundation/qorfont.h"
#include "general/screens/focusbevel.h"
#include "platform/vcl/button.h"

#include <QImage>
#include <QToolButton>

#include <cstdint>
#include <memory>

enum TQORBtnKind : std::uint8_t {
    bkCustom,
    bkBuchen,
    bkOk,
    bkAbbrechen,
    bkWeiter,
    bkZurueck,
    bkEnde,
    bkSuchen,
    bkDrucken,
    bkLoeschen,
    bkEuro,
    bkMaskeLeeren,
    bkNeuanlage,
    bkNegieren,
    bkBlaetternHoch,
    bkBlaetternRunter,
    bkMaskeLaden,
    bkMaskeSpeichern,
    bkMaskeLoeschen,
    bkKalender,
    bkWarengruppen,
    bkBilder,
    bkGroessen,
    bkLieferanten,
    bkEanQzaDialog,
    bkSonstigeSuchen,
    bkRabatte,
};
constexpr int QORBtnKindCount = bkRabatte + 1;

// One row of the kind table.
struct QORBtnKindInfo
{
    const char *resource; // bitmap resource, empty for bkCustom
    QString caption;
    int numGlyphs;
    int modalResult;
};
const QORBtnKindInfo &BtnKindInfo(TQORBtnKind kind);
bool BtnKindIsDefault(TQORBtnKind kind); // bkBuchen, bkOk, bkWeiter
bool BtnKindIsCancel(TQORBtnKind kind);  // bkAbbrechen, bkZurueck, bkEnde
// The kind's glyph, loaded once per program run and shared (an empty image for bkCustom).
QImage BtnKindGlyph(TQORBtnKind kind);
// How often a glyph resource was drawn (each at most once per run).
int BtnKindGlyphLoads();

class TQORStdButton : public vcl::PushButton
{
    Q_OBJECT
public:
    explicit TQORStdButton(QWidget *owner = nullptr);
    ~TQORStdButton() override;

    TQORBtnKind Kind();
    void setKind(TQORBtnKind kind);

    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    const QImage &Glyph() const { return m_glyph; }
    void setGlyph(const QImage &glyph);
    int NumGlyphs() const { return m_numGlyphs; }
    void setNumGlyphs(int count);

    bool FocusHighLight() const { return m_focusHighLight; }
    void setFocusHighLight(bool on) { m_focusHighLight = on; }
    TQORStdColor &HighLightColor() { return *m_highlightFront; }
    TQORCtrlFont &Font() { return *m_font; }

    // The frame shown while the button has the focus (null otherwise).
    TQORFocusBevel *focusBevel() const { return m_bevel; }

    void enter() override;
    void exit() override;
    void loaded() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void applyGlyph();
    void setKindGlyph(TQORBtnKind kind);

    QPointer<TQORFocusBevel> m_bevel;
    bool m_focusHighLight = true;
    TColor m_highlightColor = clYellow;
    TColor m_savedFontColor = clBlack;
    TQORBtnKind m_kind = bkCustom;
    std::unique_ptr<TQORCtrlFont> m_font;
    std::unique_ptr<TQORStdColor> m_highlightFront;
    bool m_glyphReplaced = false;
    QImage m_glyph;
    int m_numGlyphs = 1;
};

class TQORStdSpeedButton : public QToolButton, public vcl::Control
{
    Q_OBJECT
public:
    explicit TQORStdSpeedButton(QWidget *owner = nullptr);
    ~TQORStdSpeedButton() override;

    TQORBtnKind Kind() const { return m_kind; }
    void setKind(TQORBtnKind kind);
    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    const QImage &Glyph() const { return m_glyph; }
    void setGlyph(const QImage &glyph);
    int NumGlyphs() const { return m_numGlyphs; }
    void setNumGlyphs(int count);
    TQORCtrlFont &Font() { return *m_font; }

    void loaded() override;

    vcl::Event<void(QObject *sender)> OnClick{this};

private:
    void applyGlyph();

    TQORBtnKind m_kind = bkCustom;
    std::unique_ptr<TQORCtrlFont> m_font;
    QImage m_glyph;
    int m_numGlyphs = 1;
};
