// Repeated groups of the planning, print and report files: where their members stand, how their captions are
// made (formatted, appended or fixed, counted from 0 or 1), and the holders that keep them.
#include "dictionarytest.h"

#include <algorithm>
#include <string>

TEST_F(DictionaryTest, GroupMembersHaveTheirPlacesAndCaptions)
{
    struct Case
    {
        const char *className;
        const char *name;
        int index; // in the field list
        int offset;
        const char *caption;
    };
    const Case cases[] = {
        {"Triofile", "MEGR[0].MENGE", 49, 305, "Menge 0"},
        {"Triofile", "MEGR[7].KURZGROESSE", 78, 405, "Kurzgröße 7"},
        {"Triofile", "MEGR[33].KASSENGROESSE", 184, 779, "Kassengroesse 33"},
        {"Triofile", "PREISINTERVALL[0].VK", 192, 813, "Einzel-VK"},
        {"Triofile", "PREISINTERVALL[2].BISGROESSE", 211, 883, "bis Groesse 2"},
        {"Triofile", "PREISINTERVALL[3].VK", 222, 921, "Einzel-VK"},
        {"Triofile", "PREISINTERVALL[3].EKINTSUMMEEURO", 229, 949, "IntSumme-EK(Euro)"},
        {"Triofile", "ARTMERKMALE[5].WERT", 268, 1194, "Beschreibung des Merkmals (5)"},
        {"Tpgfile", "INTERVALL[0]", 8, 45, "Intervall (0)"},
        {"Tpgfile", "INTERVALLNAME[21]", 51, 301, "Intervallname (21)"},
        {"Tpgfile", "VARIANTE[1]", 77, 902, "Variante1"},
        {"Tpgrfile", "PGWERT[21]", 27, 200, "PG-Wert21"},
        {"Tpgtifile", "INTVLANG[21]", 46, 1028, "Spaltenbezeichnung (21)"},
        {"Tgvdafile", "MENGE[70]", 75, 301, "Menge70"},
        {"Tiofile", "PREISDATEN[2].EK1", -1, -1, "EK1 (2)"},
        {"Tiofile", "GROESSENVARIABLEN[0].MENGE", -1, -1, "Menge (0)"},
        {"Teinzfile", "PAARE[1]", -1, -1, "Paarzahl (1)"},
        {"Teinzfile", "INTERVALLE[4].EK", -1, -1, "EK (4)"},
        {"Tctabfile", "SPALTE[0]", 1, 4, "Text in Spalte 0"},
        {"Tctabfile", "SPALTE[39]", 40, 1174, "Text in Spalte 39"},
        {"Tslkerfile", "SEGMENTE[1].BEST_ME", 21, 128, "Best_Me"},
        {"Tssegfile", "SEGMENTE[35].IVK", 186, 1311, nullptr},
        {"Tsrfifile", "MEGR[34]", -1, 225, "Einzelmenge34"},
        {"Tsrfpfile", "INT[7].ME_INT", -1, -1, "Menge Intervall 7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto f = create(c.className);
        TDatenFeld *d = nullptr;
        ASSERT_TRUE(f->Felder()->ExistsFeldName(QString::fromUtf8(c.name), d));
        if (c.index >= 0) {
            EXPECT_EQ(d->GetIndex(), c.index);
        }
        if (c.offset >= 0) {
            EXPECT_EQ(f->FeldPuffer[std::size_t(d->GetIndex())].address - f->SatzPuffer, c.offset);
        }
        if (c.caption) {
            EXPECT_EQ(d->FeldBez, QString::fromUtf8(c.caption));
        }
    }

    // Groups counted from 1 have no member 0, and no group runs past its last member.
    for (const auto &[className, name] : {std::pair{"Tpgfile", "VARIANTE[0]"}, std::pair{"Tpgfile", "INTERVALL[22]"},
                                          std::pair{"Tgvdafile", "MENGE[0]"}, std::pair{"Teinzfile", "PAARE[0]"}}) {
        TDatenFeld *none = nullptr;
        EXPECT_FALSE(create(className)->Felder()->ExistsFeldName(QString::fromUtf8(name), none)) << name;
    }
}

TEST_F(DictionaryTest, HoldersKeepTheMembersOfEachElement)
{
    struct Case
    {
        const char *className;
        std::size_t holders;
        const char *first; // the class of the first and of the last holder
        const char *last;
        std::size_t lastMembers;
    };
    const Case cases[] = {
        {"Taufile", 20, "TUmsatzRecord", "TUmsatzRecord", 7},
        {"Triofile", 44, "TMeGr", "TArtMerkmale", 2},
        {"Tiofile", 48, "TBeschreibungsdaten", "TPreisdaten2", 1},
        {"Tioetfile", 10, "TIOVerweise", "TIOVerweise", 3},
        {"Teinzfile", 4, "TIntervalle", "TIntervalle", 4},
        {"Tslkerfile", 2, "TSegmente", "TSegmente", 17},
        {"Tssegfile", 36, "TSegmente", "TSegmente", 5},
        {"Tsrfpfile", 35, "TInt", "TInt", 4},
        {"Tsrvofile", 4, "TPreise", "TPreise", 7},
        {"Tsvorfile", 35, "TInt", "TInt", 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.className);
        auto f = create(c.className);
        ASSERT_EQ(f->holders().size(), c.holders);
        EXPECT_STREQ(f->holders().front()->holderClass, c.first);
        EXPECT_STREQ(f->holders().back()->holderClass, c.last);
        EXPECT_EQ(f->holders().back()->fields.size(), c.lastMembers);
    }
    // The size group of the print record holds one field each.
    auto f = create("Tiofile");
    const auto sizes = std::count_if(f->holders().begin(), f->holders().end(),
                                     [](const auto &h) { return h->holderClass == std::string("TGroessenVariablen"); });
    EXPECT_EQ(sizes, 34);
}
