/*
 * Turns dataset contents into column totals and SQL fragments, and copies records between
 * datasets. The "in" lists over datasets are collected in InListe, either from all records through
 * ueberAlle or from bookmarked ones through ausAuswahl; both walk with controls disabled and then
 * return to the old position. The tree variant builds its list directly from nodes.
 * _GET_SQLWhereClausel cuts a condition out of a statement's lines. Errors in the list functions
 * are shown as a message, those in the sums come back as a TErgebnis.
 */
#include "core/util/db.h"

#include <QLabel>

#include "core/util/baumknoten.h"
#include "core/util/sqltext.h"
#include "platform/db/field.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"

namespace {

using mv::db::DataSet;
using mv::db::Field;
using mv::db::FieldType;

// Decides for the selection lists whether values are quoted by default and which condition stands
// for an empty selection.
bool istTextFeld(const Field& f)
{
    switch (f.dataType()) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::WideString:
    case FieldType::Memo:
        return true;
    default:
        return false;
    }
}

bool hatZahlenFormat(const Field& f)
{
    switch (f.dataType()) {
    case FieldType::Float:
    case FieldType::Integer:
    case FieldType::Smallint:
    case FieldType::Word:
    case FieldType::Currency:
        return !f.displayFormat().isEmpty();
    default:
        return false;
    }
}

TErgebnis<> summenFehler(const std::exception& e)
{
    return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ausführen von einer Funktion\r\nFunktion: \"DBSummFieldsLabel\"!\r\n"
                                              "Unit:     _Db"),
                               QString::fromUtf8(e.what()));
}

// Text that cannot be read as a number counts as 0.
double alsZahl(const QString& text)
{
    return mv::text::strToFloatDef(text, 0.0);
}

// sums every record into the texts; the dataset is left after its last record
void summieren(DataSet& ds, const QStringList& felder, QStringList& texte)
{
    // The running totals live in the texts, so the caller must supply one readable start value,
    // "0", for each field.
    ds.first();
    while (!ds.eof()) {
        for (qsizetype i = 0; i < felder.size(); ++i) {
            const Field& f = ds.fieldByName(felder[i]);
            double wert = 0;
            // Each value is rounded to two decimals before it is added, so the total matches the
            // rounded single amounts: three times 1.004 gives 3, not 3.012. Null counts as 0.
            if (!f.isNull())
                wert = alsZahl(mv::text::formatFloat(QStringLiteral("0.00"), f.asDouble()));
            texte[i] = mv::text::floatToStr(alsZahl(texte[i]) + wert);
        }
        ds.next();
    }
    // Display formats are applied only after the loop, because the totals are read back from text
    // for every record and a formatted text might not read as a number.
    for (qsizetype i = 0; i < felder.size(); ++i) {
        const Field& f = ds.fieldByName(felder[i]);
        if (hatZahlenFormat(f))
            texte[i] = mv::text::formatFloat(f.displayFormat(), alsZahl(texte[i]));
    }
}

// the working text of an "in" list: ",v1,v2,"
struct InListe {
    // The commas at both ends let a search for ",1," find whole entries only: in ",12," the entry
    // 1 is missing and gets added, while a second 12 is dropped.
    QString text = QStringLiteral(",");
    void add(const QString& eintrag)
    {
        if (!text.contains(QLatin1Char(',') + eintrag + QLatin1Char(',')))
            text += eintrag + QLatin1Char(',');
    }
    QString ergebnis() const
    {
        // Without entries the condition becomes "in (NULL)", which is valid SQL and matches no
        // row. Otherwise the outer commas are cut off: ",1,2," becomes " in (1,2) ".
        if (text == QLatin1String(","))
            return QStringLiteral(" in (NULL) ");
        return QStringLiteral(" in (") + text.mid(1, text.size() - 2) + QStringLiteral(") ");
    }
};

// walks all records; restores position and controls
void ueberAlle(DataSet& ds, const std::function<void()>& proRecord)
{
    const DataSet::Bookmark pos = ds.bookmark();
    ds.disableControls();
    try {
        ds.first();
        while (!ds.eof()) {
            proRecord();
            ds.next();
        }
    } catch (...) {
        // The position is restored before the controls are enabled, so they come back on the old
        // record; the error then goes on to the caller.
        if (pos && ds.bookmarkValid(pos))
            ds.gotoBookmark(pos);
        ds.enableControls();
        throw;
    }
    if (pos && ds.bookmarkValid(pos))
        ds.gotoBookmark(pos);
    ds.enableControls();
}

void inListeFehler(const DataSet& ds)
{
    mv::vcl::showMessage(QStringLiteral("Fehler in _db._GET_SQLInString: Dataset ") + ds.componentName());
}

QString eintragFuer(const QString& wert, bool quoten)
{
    return quoten ? _SQL_Text_Literal(wert) : _SQL_Wert_Literal(wert);
}

void ausAuswahl(DataSet& ds, const QList<DataSet::Bookmark>& auswahl, bool istText, const QString& quote,
                const std::function<QString()>& wert, QString& ergebnis)
{
    // Only whether quote is empty counts, not its content: any text forces quoting, an empty one
    // leaves the choice to the field type.
    const bool quoten = quote.isEmpty() ? istText : true;
    // Nothing selected means no restriction to certain keys, not an empty result. The form depends
    // on the field type alone, even when quoting is forced.
    if (auswahl.isEmpty()) {
        ergebnis = istText ? QStringLiteral(" <> \"\"") : QStringLiteral(" > 0");
        return;
    }
    InListe liste;
    const DataSet::Bookmark pos = ds.bookmark();
    ds.disableControls();
    try {
        for (const DataSet::Bookmark b : auswahl) {
            ds.gotoBookmark(b);
            liste.add(eintragFuer(wert(), quoten));
        }
    } catch (const std::exception&) {
        // An error ends the walk after the message; the entries collected so far still form the
        // result.
        inListeFehler(ds);
    }
    ergebnis = liste.ergebnis();
    if (pos && ds.bookmarkValid(pos))
        ds.gotoBookmark(pos);
    ds.enableControls();
}

} // namespace

// Each label shows the total of the field at the same index, so there must be at least as many
// labels as fields. The labels are set to "0" first because their texts serve as start values.
TErgebnis<> DBSummFieldsLabel(DataSet& dataSet, const QStringList& felder, const QList<QLabel*>& ziele,
                              bool deaktivieren)
{
    for (QLabel* l : ziele)
        l->setText(QStringLiteral("0"));
    const DataSet::Bookmark pos = dataSet.bookmark();
    if (deaktivieren)
        dataSet.disableControls();
    TErgebnis<> ergebnis;
    try {
        QStringList texte;
        for (QLabel* l : ziele)
            texte << l->text();
        summieren(dataSet, felder, texte);
        for (qsizetype i = 0; i < ziele.size() && i < texte.size(); ++i)
            ziele[i]->setText(texte[i]);
        if (pos && dataSet.bookmarkValid(pos))
            dataSet.gotoBookmark(pos);
    } catch (const std::exception& e) {
        ergebnis = summenFehler(e);
    }
    // Reached on success and on error alike, so the controls do not stay disabled.
    if (deaktivieren)
        dataSet.enableControls();
    return ergebnis;
}

// Unlike the label variant this one does not return to the old record: the dataset is left at its
// end.
TErgebnis<> DBSummFieldsLabel(DataSet& dataSet, const QStringList& felder, QStringList& texte, bool deaktivieren)
{
    texte.clear();
    for (qsizetype i = 0; i < felder.size(); ++i)
        texte << QStringLiteral("0");
    if (deaktivieren)
        dataSet.disableControls();
    TErgebnis<> ergebnis;
    try {
        summieren(dataSet, felder, texte);
    } catch (const std::exception& e) {
        ergebnis = summenFehler(e);
    }
    if (deaktivieren)
        dataSet.enableControls();
    return ergebnis;
}

// The field is read again on each record, so it must belong to the dataset being walked. Empty
// values are left out, and a dataset without values gives "in (NULL)".
void _GET_SQLInString(DataSet& dataSet, Field& feld, QString& ergebnis)
{
    InListe liste;
    try {
        ueberAlle(dataSet, [&]() {
            const QString wert = feld.asString();
            if (!wert.isEmpty())
                liste.add(_SQL_Wert_Literal(wert));
        });
    } catch (const std::exception&) {
        inListeFehler(dataSet);
    }
    ergebnis = liste.ergebnis();
}

void _GET_SQLInString(DataSet& dataSet, const QString& feldName, QString& ergebnis)
{
    Field* f = dataSet.findField(feldName);
    if (!f) {
        // An unknown field gives a message and a condition that matches nothing, so the caller's
        // SQL stays complete.
        inListeFehler(dataSet);
        ergebnis = InListe().ergebnis();
        return;
    }
    _GET_SQLInString(dataSet, *f, ergebnis);
}

void _GET_SQLInString(DataSet& dataSet, const QList<DataSet::Bookmark>& auswahl, Field& feld, const QString& quote,
                      QString& ergebnis)
{
    ausAuswahl(dataSet, auswahl, istTextFeld(feld), quote, [&]() { return feld.asString(); }, ergebnis);
}

void _GET_SQLInString(DataSet& dataSet, const QList<DataSet::Bookmark>& auswahl, Field& feld1, Field& feld2,
                      const QString& quote, QString& ergebnis)
{
    // Two fields form one key: values 12 and 7 become "12_7", to be compared with an SQL
    // expression joined the same way. The type of feld1 alone decides about default quoting.
    ausAuswahl(dataSet, auswahl, istTextFeld(feld1), quote,
               [&]() { return feld1.asString() + QLatin1Char('_') + feld2.asString(); }, ergebnis);
}

void _GET_SQLInString(DataSet& dataSet, const QList<DataSet::Bookmark>& auswahl, Field& feld, QString& ergebnis)
{
    _GET_SQLInString(dataSet, auswahl, feld, QString(), ergebnis);
}

// Unlike InListe this keeps duplicates. Without any entry, which includes a key name other than
// the two known ones, the result is a condition for non-empty values.
void _GET_SQLInString_Baum(const QList<const BaumKnoten*>& auswahl, const QString& schluessel, QString& ergebnis)
{
    ergebnis.clear();
    const bool nummer = schluessel.compare(QLatin1String("NUMMER"), Qt::CaseInsensitive) == 0;
    const bool teileNr = schluessel.compare(QLatin1String("TEILENR"), Qt::CaseInsensitive) == 0;
    for (const BaumKnoten* k : auswahl) {
        if (!k)
            continue;
        if (nummer) {
            // The key text has priority; if it is empty the number is written without decimals, so
            // 4711.0 becomes 4711.
            QString text = k->nummerText();
            if (text.isEmpty())
                text = QString::number(k->nummerWert(), 'f', 0);
            ergebnis += _SQL_Wert_Literal(text) + QLatin1Char(',');
        } else if (teileNr) {
            const QString text = k->teileNrText();
            if (!text.isEmpty())
                ergebnis += _SQL_Text_Literal(text) + QLatin1Char(',');
        }
    }
    if (!ergebnis.isEmpty()) {
        ergebnis.chop(1);
        ergebnis = QStringLiteral(" in (") + ergebnis + QStringLiteral(") ");
    } else {
        ergebnis = QStringLiteral("<>\"\"");
    }
}

void _GET_SQLWhereClausel(const QString& sql, bool und, QString& ergebnis)
{
    ergebnis.clear();
    if (sql.isEmpty())
        return;
    // Text without CRLF line ends is split at plain LF instead; the result is written with CRLF
    // either way.
    QStringList zeilen = sql.split(QStringLiteral("\r\n"));
    if (zeilen.size() == 1)
        zeilen = sql.split(QLatin1Char('\n'));
    for (QString& z : zeilen) {
        if (z.endsWith(QLatin1Char('\r')))
            z.chop(1);
    }
    // The search works by whole lines and keeps the last line with each keyword, which must be
    // followed by a space on that same line.
    qsizetype w = -1, o = -1, g = -1;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString gross = zeilen[i].toUpper();
        if (gross.contains(QLatin1String("WHERE ")))
            w = i;
        if (gross.contains(QLatin1String("ORDER BY ")))
            o = i;
        if (gross.contains(QLatin1String("GROUP BY ")))
            g = i;
    }
    qsizetype e = zeilen.size() - 1;
    if (g >= 0)
        e = g - 1;
    if (o >= 0)
        e = o - 1;
    // Without a WHERE line, or when the closing clause stands on that same line, the result stays
    // empty.
    if (w < 0 || e < w)
        return;
    for (qsizetype i = w; i <= e; ++i) {
        QString zeile = zeilen[i];
        // Lets the condition be appended to a statement that already has a WHERE. From "select *
        // from t", "where a=1", "order by b" on three lines, w and e are both 1 and the result is
        // "and a=1".
        if (i == w && und) {
            const qsizetype p = zeile.indexOf(QLatin1String("where "), 0, Qt::CaseInsensitive);
            if (p >= 0)
                zeile.replace(p, 6, QStringLiteral("and "));
        }
        ergebnis += zeile + QStringLiteral("\r\n");
    }
}

// Copies the current record's values into fields of the same name and type; the others are skipped
// silently. The target is not posted here, so that is left to the caller.
int _Datensatz_Uebertragen(DataSet& quelle, DataSet& ziel)
{
    for (Field* a : quelle.fields()) {
        Field* b = ziel.findField(a->fieldName());
        if (!b || b->dataType() != a->dataType())
            continue;
        // Edit mode starts only with the first matching field, so a target without any match is
        // not touched.
        if (!ziel.isEditing())
            ziel.edit();
        b->setValue(a->value());
    }
    return 0;
}
