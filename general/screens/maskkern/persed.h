// The settings store of the input fields: the record exchanged with it and the one current store. The
// system installs no store, so the fields' loading and saving do nothing unless a host installs one.
#pragma once

#include <QString>

#include <array>

// The 24-byte record of one field's persisted settings; the history text is an in-memory string.
struct TPersedInfo
{
    double Datum = 0;               // 0: date of saving
    std::array<char, 10> Eintrag{}; // 8..17: one letter per behaviour, Eintrag[0] at offset 8
    char Reserve[2] = {' ', ' '};   // 18: reserved
    QString History;                // 20: the entries, oldest first, one per line

    // Offsets of the behaviour letters.
    enum : int {
        AutoComplete = 8,
        InsertToggle = 9,
        HistoryMode = 10,
        CalendarCalculator = 11,
        UpDown = 12,
        MouseScroll = 13,
        Komma = 14,
        NumPlus = 15,
        NumMinus = 16,
        FirstLetterCap = 17,
    };
    char &at(int offset) { return Eintrag[std::size_t(offset - 8)]; }
    char at(int offset) const { return Eintrag[std::size_t(offset - 8)]; }
};

class TPersedStore
{
public:
    virtual ~TPersedStore() = default;
    virtual bool Read(const QString &key, TPersedInfo &record) = 0;
    virtual void Write(const QString &key, const TPersedInfo &record) = 0;
};

// The current store (null when none is installed); whoever installs one owns it.
TPersedStore *GetPersedInfo();
void SetPersedInfo(TPersedStore *store);
void ClearPersedInfo();

// The program file's name that begins every key (the running program's unless set).
QString PersedProgramName();
void SetPersedProgramName(const QString &name);
