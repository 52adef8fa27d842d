// The table of foreign-key links and the two checks of TBtrFile that use it.
#include "general/records/foreignkey.h"

#include "general/records/btrfile.h"
#include "platform/win/winpath.h"

#include <algorithm>

TForeignKeyLinks &ForeignKeyLinks()
{
    static TForeignKeyLinks links;
    return links;
}

void TForeignKeyLinks::Register(const TBtrFileClass &child, const QStringList &fieldNames, const TBtrFileClass &parent,
                                std::uint8_t parentKeyNr, std::function<QString(const QString &)> childText)
{
    auto link = std::make_unique<TForeignKeyLink>();
    link->child = child;
    link->parent = parent;
    link->parentKeyNr = parentKeyNr;
    link->fieldNames = fieldNames;
    link->childText = std::move(childText);
    m_byParent[parent.Name.toUpper()].push_back(link.get());
    m_byChild[child.Name.toUpper()].push_back(link.get());
    m_links.push_back(std::move(link));
}

void TForeignKeyLinks::Unregister(const QString &childClass)
{
    const auto it = m_byChild.find(childClass.toUpper());
    if (it == m_byChild.end())
        return;
    const std::vector<TForeignKeyLink *> gone = it.value();
    m_byChild.erase(it);
    for (TForeignKeyLink *link : gone) {
        const auto parent = m_byParent.find(link->parent.Name.toUpper());
        if (parent != m_byParent.end()) {
            auto &list = parent.value();
            list.erase(std::remove(list.begin(), list.end(), link), list.end());
            if (list.empty())
                m_byParent.erase(parent);
        }
        m_links.erase(
            std::remove_if(m_links.begin(), m_links.end(), [link](const auto &owned) { return owned.get() == link; }),
            m_links.end());
    }
}

int TForeignKeyLinks::ChildLinkCount(const QString &childClass) const
{
    const auto it = m_byChild.find(childClass.toUpper());
    return it == m_byChild.end() ? 0 : int(it.value().size());
}

TForeignKeyLink *TForeignKeyLinks::ChildLink(const QString &childClass, int index) const
{
    return m_byChild.value(childClass.toUpper()).at(std::size_t(index));
}

int TForeignKeyLinks::ParentLinkCount(const QString &parentClass) const
{
    return int(m_byParent.value(parentClass.toUpper()).size());
}

TForeignKeyLink *TForeignKeyLinks::ParentLink(const QString &parentClass, int index) const
{
    return m_byParent.value(parentClass.toUpper()).at(std::size_t(index));
}

void RegisterForeignKey(const TBtrFileClass &child, const QStringList &fieldNames, const TBtrFileClass &parent,
                        std::uint8_t parentKeyNr, std::function<QString(const QString &)> childText)
{
    ForeignKeyLinks().Register(child, fieldNames, parent, parentKeyNr, std::move(childText));
}

void UnregisterForeignKeys(const TBtrFileClass &child)
{
    ForeignKeyLinks().Unregister(child.Name);
}

static QString captionOf(const TBtrFile &file)
{
    return file.Caption.isEmpty() ? file.ClassName() : file.Caption;
}

bool TBtrFile::ParentRIPruefen()
{
    return withContext("TBtrFile.ParentRIPruefen", [&] {
        const TForeignKeyLinks &links = ForeignKeyLinks();
        const QString self = ClassName();
        // Links are copied: a check may run code that registers or removes links.
        std::vector<TForeignKeyLink> mine;
        for (int i = 0; i < links.ChildLinkCount(self); ++i)
            mine.push_back(*links.ChildLink(self, i));
        for (const TForeignKeyLink &link : mine) {
            std::unique_ptr<TBtrFile> parent(link.parent.Create(nullptr));
            parent->ReportMode = ReportMode;
            parent->KeepReadValidationErrors = false;
            parent->KeepReadDecodingErrors = false;
            // An empty reference needs no parent: such a link is passed over before the parent is opened.
            const bool emptyReference =
                std::any_of(link.fieldNames.begin(), link.fieldNames.end(), [&](const QString &name) {
                    return !name.startsWith(u'#') && Felder()->GetItemByName(name)->IstLeerWert();
                });
            if (emptyReference)
                continue;
            parent->open(254);
            parent->SetKeyNr(link.parentKeyNr);
            for (int i = 0; i < link.fieldNames.size(); ++i) {
                const QString &name = link.fieldNames.at(i);
                TDatenFeld *segment = parent->KeyFelder()->GetItem(link.parentKeyNr, i);
                if (!segment)
                    continue;
                if (name.startsWith(u'#')) {
                    segment->SetStringWert(name.mid(1));
                } else {
                    const QString text = Felder()->GetItemByName(name)->GetStringWert();
                    segment->SetStringWert(link.childText ? link.childText(text) : text);
                }
                segment->WertNachKeyWert();
            }
            if (!parent->get_equal()) {
                ErrorSet(691, 11015, 0, {captionOf(*parent)});
                return false;
            }
        }
        return true;
    });
}

bool TBtrFile::ChildRIPruefen()
{
    return withContext("TBtrFile.ChildRIPruefen", [&] {
        const TForeignKeyLinks &links = ForeignKeyLinks();
        const QString self = ClassName();
        std::vector<TForeignKeyLink> mine;
        for (int i = 0; i < links.ParentLinkCount(self); ++i)
            mine.push_back(*links.ParentLink(self, i));
        for (const TForeignKeyLink &link : mine) {
            std::unique_ptr<TBtrFile> child(link.child.Create(nullptr));
            if (!win::fileExists(child->FullPath))
                continue;
            child->open(254);
            child->ReportMode = ReportMode;
            child->KeepReadValidationErrors = false;
            child->KeepReadDecodingErrors = false;
            child->ShowScanProgress = DeleteTestRunning;
            child->ProgressOwner = ProgressOwner;
            bool keyChosen = false;
            for (int i = 0; i < link.fieldNames.size(); ++i) {
                const QString &name = link.fieldNames.at(i);
                if (name.startsWith(u'#'))
                    continue;
                TDatenFeld *field = child->Felder()->GetItemByName(name);
                TDatenFeld *segment = KeyFelder()->GetItem(link.parentKeyNr, i);
                if (!segment)
                    continue;
                field->SetFilterString(segment->GetStringWert());
                if (keyChosen || !field->IsKeySegment())
                    continue;
                keyChosen = true;
                for (int k = 0; k < 32; ++k) {
                    if (field->GetKeySeg(k) == 0) {
                        child->SetKeyNr(std::int16_t(k));
                        break;
                    }
                }
            }
            if (child->get_first()) {
                ErrorSet(690, 11015, 0, {captionOf(*child)});
                return false;
            }
        }
        return true;
    });
}
