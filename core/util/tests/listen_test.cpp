/*
 * Fills string lists from two dataset fields and releases a list of objects. The filling part runs
 * two calls on the same list, the first replacing and the second appending; the releasing part
 * counts destructor calls.
 */
#include <gtest/gtest.h>

#include "qstring_druck.h"

#include "core/util/listen.h"
#include "platform/db/memorydataset.h"

namespace {

// Counts its own destruction in a variable of the test, which must therefore outlive the object.
class Zaehler : public QObject {
public:
    explicit Zaehler(int& n) : m_n(n) {}
    ~Zaehler() override { ++m_n; }

private:
    int& m_n;
};

TEST(Listen, FillFromFieldsAndFree)
{
    mv::db::MemoryDataSet ds;
    ds.addFieldDef(QStringLiteral("NAME"), mv::db::FieldType::String, 20);
    ds.addFieldDef(QStringLiteral("NUMMER"), mv::db::FieldType::Integer);
    ds.createDataSet();
    for (int i = 1; i <= 3; ++i) {
        ds.append();
        ds.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Stk%1").arg(i));
        ds.fieldByName(QStringLiteral("NUMMER")).setAsInteger(i);
        ds.post();
    }
    QStringList liste{QStringLiteral("alt")};
    // `true` empties the list first, so "alt" disappears; name and number are joined by a tab.
    EXPECT_EQ(_Liste_Fuellen(liste, ds.fieldByName(QStringLiteral("NAME")), ds.fieldByName(QStringLiteral("NUMMER")), true), 3);
    EXPECT_EQ(liste, (QStringList{"Stk1\t1", "Stk2\t2", "Stk3\t3"}));
    EXPECT_TRUE(ds.eof());
    EXPECT_FALSE(ds.controlsDisabled());
    // `false` appends: 3 old lines plus the extra entry and 3 records make 7, and the returned 4
    // includes the entry.
    EXPECT_EQ(_Liste_Fuellen_Mit_Eintrag(liste, ds.fieldByName(QStringLiteral("NAME")),
                                         ds.fieldByName(QStringLiteral("NUMMER")), QStringLiteral("<alle>"),
                                         QStringLiteral("0"), false),
              4);
    EXPECT_EQ(liste.size(), 7);
    EXPECT_EQ(liste[3], QStringLiteral("<alle>\t0"));

    int freigegeben = 0;
    auto* objekte = new QList<Zaehler*>{new Zaehler(freigegeben), new Zaehler(freigegeben)};
    // Deletes the elements and the list and sets the pointer to null, which makes the second call
    // harmless.
    _Liste_Freigeben(objekte);
    EXPECT_EQ(freigegeben, 2);
    EXPECT_EQ(objekte, nullptr);
    _Liste_Freigeben(objekte);  // absent list: nothing
}

} // namespace
