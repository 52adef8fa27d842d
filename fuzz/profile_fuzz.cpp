// Settings (profile) files: the input's file is read through every reading function, then edited (a value,
// a number, a key deleted, a section erased) and read back. A value written reads back as the reading rules
// make of it (trimmed, one pair of quotes taken off), a number as the number; a value holding a line break
// is refused and leaves the file as it was; every other section and key reads as before.
//
// Input: two bytes with the length of the file, the file's bytes, then edits of one byte each (the kind)
// followed by the section, the key, the value and a number. Names are made of the characters the program's own names
// use; values of any character.
#include "fuzz/fuzzing.h"
#include "platform/win/codec.h"
#include "platform/win/profile.h"
#include "tests/support/testenv.h"

#include <QFile>
#include <QMap>

namespace {

const QString File = QStringLiteral("c:\\fuzz.ini");

QString linuxFile()
{
    return testenv::driveC() + QStringLiteral("/fuzz.ini");
}

// A name of letters, digits and the few signs the program's section and key names hold, not empty, without
// blanks at either end.
QString nameOf(const QByteArray &bytes)
{
    static const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                                   "_-. äöüÄÖÜß$");
    QString name;
    for (const QChar c : win::fromWin1252(bytes))
        name.append(alphabet.contains(c) ? c : alphabet[c.unicode() % alphabet.size()]);
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("K") : name;
}

// A value as the reading rules give it back.
QString asRead(const QString &value)
{
    qsizetype b = 0, e = value.size();
    while (b < e && (value[b] == QLatin1Char(' ') || value[b] == QLatin1Char('\t')))
        ++b;
    while (e > b && (value[e - 1] == QLatin1Char(' ') || value[e - 1] == QLatin1Char('\t')))
        --e;
    QString v = value.mid(b, e - b);
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v.left(win::MaxProfileValueLength);
}

// Every section (by its name in lower case) with its keys (lower case) and values, as the reading functions
// give them.
using Contents = QMap<QString, QMap<QString, QString>>;

Contents readAll()
{
    Contents all;
    for (const QString &section : win::readProfileSectionNames(File)) {
        if (!win::profileSectionExists(File, section))
            fuzzing::finding("a listed section does not exist:", section);
        QMap<QString, QString> &keys = all[section.toLower()];
        for (const auto &[key, value] : win::readProfileSection(File, section)) {
            keys[key.toLower()] = value;
            if (win::readProfileString(File, section, key, QStringLiteral("\x01")) != value)
                fuzzing::finding("a key reads otherwise alone than with its section:",
                                 section + QLatin1Char('/') + key);
            int number = 0;
            (void)win::parseProfileInt(value, &number);
            (void)win::readProfileInt(File, section, key, -1);
        }
        if (win::readProfileSectionKeys(File, section).size() != keys.size())
            fuzzing::finding("the key list and the section differ:", section);
    }
    return all;
}

// Compares what was there before an edit of `section` (and of `key` in it, or the whole section when empty)
// with what is there after.
void othersUnchanged(Contents before, Contents after, const QString &section, const QString &key)
{
    const QString s = section.toLower();
    if (key.isEmpty()) {
        before.remove(s);
        after.remove(s);
    } else {
        before[s].remove(key.toLower());
        after[s].remove(key.toLower());
        if (before[s].isEmpty())
            before.remove(s);
        if (after[s].isEmpty())
            after.remove(s);
    }
    if (before != after)
        fuzzing::finding("an edit changed another section or key:", section + QLatin1Char('/') + key);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzing::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::Reader in(data, size);
    testenv::writeFile(linuxFile(), in.bytes(in.u16()));
    Contents before = readAll();
    for (int edit = 0; edit < 4 && !in.atEnd(); ++edit) {
        const std::uint8_t kind = in.u8() % 4;
        const QString section = nameOf(in.run(40));
        const QString key = nameOf(in.run(40));
        const QString value = win::fromWin1252(in.run(2000));
        const int number = int(in.u32());
        const QByteArray bytes = testenv::readFile(linuxFile());
        switch (kind) {
        case 0: {
            const bool breaks = value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
            if (bool(win::writeProfileString(File, section, key, value)) == breaks)
                fuzzing::finding(breaks ? "a value with a line break was written" : "a value was not written");
            if (breaks) {
                if (testenv::readFile(linuxFile()) != bytes)
                    fuzzing::finding("a refused write changed the file");
                continue;
            }
            const QString read = win::readProfileString(File, section, key, QStringLiteral("\x01"));
            if (read != asRead(value))
                fuzzing::finding("a value does not read back:", value + QStringLiteral(" -> ") + read);
            break;
        }
        case 1: {
            if (!win::writeProfileInt(File, section, key, number))
                fuzzing::finding("a number was not written");
            if (win::readProfileInt(File, section, key, number ^ 1) != number)
                fuzzing::finding("a number does not read back:", QString::number(number));
            break;
        }
        case 2:
            (void)win::deleteProfileKey(File, section, key);
            break;
        default:
            (void)win::eraseProfileSection(File, section);
            break;
        }
        const Contents after = readAll();
        othersUnchanged(before, after, section, kind == 3 ? QString() : key);
        before = after;
    }
    return 0;
}
