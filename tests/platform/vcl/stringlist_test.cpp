// The abstract string list's own operations, on the smallest storage there is.
#include "platform/vcl/stringlist.h"

#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

namespace {

class PlainList : public vcl::StringList
{
public:
    QStringList texts;
    std::vector<QObject *> objects;
    std::vector<bool> updates; // each SetUpdateState

    int Count() const override { return int(texts.size()); }
    QString Strings(int index) const override { return texts.at(index); }
    QObject *Objects(int index) const override { return objects.at(std::size_t(index)); }
    void setObjects(int index, QObject *object) override { objects.at(std::size_t(index)) = object; }
    void Insert(int index, const QString &text) override
    {
        texts.insert(index, text);
        objects.insert(objects.begin() + index, nullptr);
    }
    void Delete(int index) override
    {
        texts.removeAt(index);
        objects.erase(objects.begin() + index);
    }
    void Clear() override
    {
        texts.clear();
        objects.clear();
    }

protected:
    void SetUpdateState(bool updating) override { updates.push_back(updating); }
};

} // namespace

TEST(VclStringList, OperationsBuiltOnTheStorage)
{
    QObject a, b;
    PlainList list;
    EXPECT_EQ(list.Add(QStringLiteral("x")), 0);
    list.InsertObject(1, QStringLiteral("y"), &a);
    list.InsertObject(2, QStringLiteral("z"), &b);
    list.setStrings(1, QStringLiteral("Y"));
    EXPECT_EQ(list.texts, (QStringList{"x", "Y", "z"}));
    EXPECT_EQ(list.Objects(1), &a) << "a new text keeps the object";

    list.Exchange(0, 2);
    EXPECT_EQ(list.texts, (QStringList{"z", "Y", "x"}));
    EXPECT_EQ(list.Objects(0), &b);
    list.Move(0, 2);
    EXPECT_EQ(list.texts, (QStringList{"Y", "x", "z"}));
    EXPECT_EQ(list.Objects(2), &b);

    PlainList copy;
    copy.Add(QStringLiteral("old"));
    copy.updates.clear();
    copy.Assign(list);
    EXPECT_EQ(copy.texts, list.texts);
    EXPECT_EQ(copy.Objects(0), &a);
    EXPECT_EQ(copy.updates, (std::vector<bool>{true, false})) << "one update bracket around the copy";

    list.updates.clear();
    list.BeginUpdate();
    list.BeginUpdate();
    list.EndUpdate();
    EXPECT_EQ(list.UpdateCount(), 1);
    list.EndUpdate();
    list.EndUpdate(); // one too many changes nothing
    EXPECT_EQ(list.updates, (std::vector<bool>{true, false}));
}
