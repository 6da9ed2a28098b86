#include <gtest/gtest.h>

#include "core/services/rtfhilfen.h"
#include "output/export/csvexport.h"
#include "output/export/datadatenexport.h"
#include "platform/db/memorydataset.h"

using mv::db::FieldType;
using mv::db::MemoryDataSet;

namespace {

// a source with one record and a settings list over all its fields
struct Quelle {
    explicit Quelle(const QList<std::pair<QString, FieldType>>& felder)
    {
        for (const auto& [name, typ] : felder)
            daten.addFieldDef(name, typ, typ == FieldType::String ? 60 : 0);
        daten.open();
        liste.reset(T_dataDatenExport::Einstellungsliste(nullptr));
        liste->open();
        int i = 0;
        // The settings rows are numbered from 1 in field order, so three fields get LFDNR 1, 2 and
        // 3.
        for (const auto& f : felder) {
            liste->append();
            liste->fieldByName(QStringLiteral("LFDNR")).setAsInteger(++i);
            liste->fieldByName(QStringLiteral("FELDNAME")).setAsString(f.first);
            liste->fieldByName(QStringLiteral("EXPORT")).setAsString(QStringLiteral("J"));
            liste->post();
        }
    }
    void zeile(const QVariantList& werte)
    {
        daten.append();
        // An invalid QVariant leaves its field unset, which is how a test writes a null value.
        for (int i = 0; i < werte.size(); ++i)
            if (werte[i].isValid())
                daten.field(i).setValue(werte[i]);
        daten.post();
    }
    QStringList zeilen(TCSVExportOptionen o = {})
    {
        // Overrides whatever the caller passed. With the blank line switched on, the first record
        // would stand at index 2 and not at 1.
        o.LeerzeileNachTitel = false;
        return CSV_Zeilen(daten, *liste, o);
    }
    MemoryDataSet daten;
    std::unique_ptr<MemoryDataSet> liste;
};

} // namespace

TEST(CsvExport, TextCellsKeepTheirQuoting)
{
    struct Fall {
        QString feld;
        QString wert;
        QString zelle;
    };
    // In a text field a double quote becomes two ’ and an apostrophe becomes one. The part number
    // names match in any case and get the ="007" form, which spreadsheets read as text and so keep
    // the leading zeros; ARTIKELNR2 shows that a longer name does not count.
    const QList<Fall> faelle{
        {QStringLiteral("NAME"), QStringLiteral("a\"b\"c"), QString::fromUtf8("\"a’’b’’c\";")},
        {QStringLiteral("NAME"), QStringLiteral("O'Neil"), QString::fromUtf8("\"O’Neil\";")},
        {QStringLiteral("Teilenummer"), QStringLiteral("007"), QStringLiteral("=\"007\";")},
        {QStringLiteral("teilenr"), QStringLiteral("1"), QStringLiteral("=\"1\";")},
        {QStringLiteral("ARTIKELNR2"), QStringLiteral("1"), QStringLiteral("\"1\";")},
        {QStringLiteral("NAME"), QStringLiteral("  Blanks  "), QStringLiteral("\"  Blanks  \";")},
    };
    for (const Fall& f : faelle) {
        Quelle q({{f.feld, FieldType::String}});
        q.zeile({f.wert});
        // value(1) gives an empty string when the line is missing, so the comparison fails without
        // an access past the end.
        EXPECT_EQ(q.zeilen().value(1), f.zelle) << qPrintable(f.wert);
    }
}

TEST(CsvExport, MemoTextsAndLineBreaks)
{
    Quelle q({{QStringLiteral("NOTIZ"), FieldType::Memo}, {QStringLiteral("N"), FieldType::Integer}});
    q.zeile({QStringLiteral("er sagte \"ja\"\r\nund 'nein'"), 5});
    q.zeile({QStringLiteral("   "), QVariant()});
    // Memo texts follow other rules than text fields: a double quote becomes a plain apostrophe,
    // an apostrophe becomes ’, and the CR LF pair becomes one blank.
    EXPECT_EQ(q.zeilen().value(1), QString::fromUtf8("\"er sagte 'ja' und ’nein’\";\"5\";"));
    // an empty memo text is a single blank; a null value two quotes
    EXPECT_EQ(q.zeilen().value(2), QStringLiteral("\" \";\"\";"));
    TCSVExportOptionen o;
    o.ZeilenumbruchEntfernen = false;
    EXPECT_EQ(q.zeilen(o).value(1), QString::fromUtf8("\"er sagte 'ja'\r\nund ’nein’\";\"5\";"));
    QString klartext;
    _RTF_In_Text(QStringLiteral("a;b{c}\r\nd"), true, klartext);
    EXPECT_EQ(klartext, QStringLiteral("a b c  d"));
}

TEST(CsvExport, NumbersAndDatesFollowTheFormatOfTheirExactFieldName)
{
    Quelle q({{QStringLiteral("MENGE"), FieldType::Float}, {QStringLiteral("DATUM"), FieldType::DateTime}});
    q.zeile({2.5, QDateTime(QDate(2016, 1, 1), QTime(10, 0))});
    q.liste->first();
    q.liste->edit();
    // This format writes 2.5 as 2,500 padded to 15 characters, with a decimal comma and without
    // quotes.
    q.liste->fieldByName(QStringLiteral("FORMAT")).setAsString(QStringLiteral("%15.3f"));
    q.liste->post();
    q.liste->next();
    q.liste->edit();
    q.liste->fieldByName(QStringLiteral("FORMAT")).setAsString(QStringLiteral("dd.mm.yy"));
    q.liste->post();
    // the leading blanks of the line's first cell go with the line's trim
    EXPECT_EQ(q.zeilen().value(1), QStringLiteral("2,500;01.01.16;"));
    // a FELDNAME in another case finds the field but not the format
    q.liste->first();
    q.liste->edit();
    // Only the name of the first row changes, so MENGE falls back to its quoted default text while
    // DATUM keeps its format.
    q.liste->fieldByName(QStringLiteral("FELDNAME")).setAsString(q.daten.field(0).fieldName().toLower());
    q.liste->post();
    EXPECT_EQ(q.zeilen().value(1), QStringLiteral("\"2,5\";01.01.16;"));
}

TEST(CsvExport, HeaderTitlesAndFileBytes)
{
    Quelle q({{QStringLiteral("A"), FieldType::Integer}, {QStringLiteral("B"), FieldType::Integer},
              {QStringLiteral("C"), FieldType::Integer}});
    q.daten.fieldByName(QStringLiteral("C")).setDisplayLabel(QStringLiteral("Spalte C"));
    // A hyphen before ~ is a soft break and vanishes with it, even with a blank between them; a
    // lone ~ becomes a blank. The empty title falls back to the field's display label.
    const QStringList titel{QStringLiteral("Ab-~satz"), QStringLiteral("Mit- ~Blank~Zeile"), QString()};
    int i = 0;
    for (q.liste->first(); !q.liste->eof(); q.liste->next()) {
        q.liste->edit();
        q.liste->fieldByName(QStringLiteral("TITEL")).setAsString(titel[i++]);
        q.liste->post();
    }
    TCSVExportOptionen o;
    // The source has no records, so the result is just the header and the line of blank cells
    // after it.
    EXPECT_EQ(CSV_Zeilen(q.daten, *q.liste, o),
              (QStringList{QStringLiteral("\"Absatz\";\"MitBlank Zeile\";\"Spalte C\";"),
                           QStringLiteral("\" \";\" \";\" \";")}));
    // In Windows-1252 ä is the byte E4 and € the byte 80. Each line ends with CR LF, the empty one
    // too.
    EXPECT_EQ(CSV_Dateiinhalt({QString::fromUtf8("ä€"), QString()}), QByteArray("\xE4\x80\r\n\r\n"));
    EXPECT_EQ(CSV_Formatwahlen().size(), 9);
    EXPECT_EQ(CSV_Formatwahlen().last().Wert, QStringLiteral("%8.2m"));
}
