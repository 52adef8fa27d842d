// Drive selection for the removable medium: a combo box with one item per drive of the drive table ("d:" and
// the volume label) that lists only drives of the chosen types, and EjectDrive, which ejects the medium of a
// drive before the user is asked for the next volume.
#pragma once

#include "general/screens/focusbevel.h"
#include "general/screens/stdcontrols.h"
#include "platform/vcl/control.h"
#include "platform/vcl/event.h"

#include <QComboBox>
#include <QPointer>
#include <QStringList>

#include <chrono>
#include <cstdint>

class TQORDriveComboBox : public QComboBox, public vcl::Control
{
    Q_OBJECT
public:
    // The default types: removable, fixed, network, CD-ROM and RAM disk.
    static constexpr std::uint8_t DefaultDriveTypes = 124;

    explicit TQORDriveComboBox(QWidget *parent = nullptr);
    ~TQORDriveComboBox() override;

    TQORCtrlColor &Color() { return *m_color; }
    void setColor(const TQORColor &front) { m_color->Assign(front); }
    TQORCtrlFont &Font() { return *m_font; }
    void setFont(const TQORFont &front) { m_font->Assign(front); }

    // A set over the drive types 0..7 (bit n for type n).
    std::uint8_t DriveTypes() const { return m_driveTypes; }
    // Rebuilds the list at once unless the value is the current one.
    void SetDriveTypes(std::uint8_t types);

    // The lower-case letter of the selected drive, or the zero character for none. Setting a letter that the
    // list does not hold selects nothing.
    QChar Drive() const;
    void setDrive(QChar letter);

    // Lists every drive of the table, then drops those whose type is not in DriveTypes.
    virtual void BuildList();
    // How often the list was built (for checking that an unchanged value does not rebuild).
    int buildCount() const { return m_buildCount; }

    // The user chose another drive.
    vcl::Event<void(QObject *sender)> OnChange{this};

    // The focus frame around the combo while it has the focus (in the focus-highlight colour).
    void enter() override;
    void exit() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    QPointer<TQORFocusBevel> m_bevel;
    std::unique_ptr<TQORCtrlColor> m_color;
    std::unique_ptr<TQORCtrlFont> m_font;
    std::uint8_t m_driveTypes = DefaultDriveTypes;
    int m_buildCount = 0;
};

// Unlocks and ejects the medium of drive `letter` (either case). An optical drive gets the CD-ROM eject
// request on its device, another removable drive is unmounted and ejected through the system's disk service;
// a drive declared removable or CD-ROM without a device only records the eject. Fixed and network drives are
// left alone. Nothing is reported: the prompt for the next volume that follows is the only sign.
// The device is asked on a thread of its own while the caller's windows keep painting (user input waits);
// after `limit` at the latest the caller goes on, and an eject still running ends unheeded.
void EjectDrive(QChar letter, std::chrono::milliseconds limit = std::chrono::seconds(10));
// The letters EjectDrive was asked to eject in this process, in order (for tests and the demo's log).
const QStringList &ejectLog();
