/*
 * Reads and writes the items of a data inspector by name, turns period codes and typed entries
 * into dates, lists and SQL conditions, and describes or deletes saved filters. The inspector
 * helpers share one lookup and leave everything as it is when the inspector or the item is
 * missing, except the getters, which then answer with a default. The ini helpers build on the same
 * getters and setter, so stored settings and direct access follow the same rules. A period starts
 * as a key, becomes a code from 1 to 23 and ends as two formatted texts that span whole days.
 */
#include "core/diagnostics/auswertung.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRegularExpression>

#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "platform/win/inifile.h"

namespace {

// Accepts a null inspector, so callers need just one null check for both "no inspector" and "no
// such item".
TwwInspectorItem* item(TwwDataInspector* insp, const QString& name)
{
    return insp ? insp->GetItemByName(name) : nullptr;
}

// Adds up the visible rows recursively. A collapsed item counts with its own row alone, and a
// hidden one drops out together with its children. With a default height of 18, two plain rows and
// one with CellHeight 30 give 18 + 18 + 30 = 66.
int zeilenHoehe(const TwwDataInspector& insp, const TwwInspectorItems& items)
{
    int h = 0;
    for (const auto& i : items) {
        if (!i->Visible)
            continue;
        h += i->CellHeight > 0 ? i->CellHeight : insp.DefaultRowHeight;
        if (i->Expanded)
            h += zeilenHoehe(insp, i->Items());
    }
    return h;
}

QDateTime tagesbeginn(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

} // namespace

// -1 means there is no inspector. An inspector without visible rows still gives the sum of the
// three margins, so the two cases stay apart as long as the margins are not negative.
int _Inspector_Hoehe(TwwDataInspector* Inspector, int Rand1, int Rand2, int Rand3)
{
    if (!Inspector)
        return -1;
    return zeilenHoehe(*Inspector, Inspector->Items()) + Rand1 + Rand2 + Rand3;
}

// Opens items down to level Ebene and closes the deeper ones. It also descends into items it has
// just closed, so their children have the right state when the user opens them later. No repaint
// is requested here; that is left to the caller.
void _Inspector_Ebenen_Aufklappen(const TwwInspectorItems& Items, int Ebene)
{
    for (const auto& i : Items) {
        if (!i->Visible || !i->HasItems())
            continue;
        i->Expanded = i->Level() <= Ebene;
        _Inspector_Ebenen_Aufklappen(i->Items(), Ebene);
    }
}

void _Inspector_Aufklappen(TwwDataInspector* Inspector, const QString& Name, bool Aufgeklappt)
{
    if (TwwInspectorItem* i = item(Inspector, Name)) {
        i->Expanded = Aufgeklappt;
        Inspector->Invalidate();
    }
}

void _Inspector_Sichtbar(TwwDataInspector* Inspector, const QString& Name, bool Sichtbar)
{
    if (TwwInspectorItem* i = item(Inspector, Name)) {
        i->Visible = Sichtbar;
        Inspector->Invalidate();
    }
}

// Vorgabe stands in for a missing item only: an item that exists but is empty gives an empty text.
void _Inspector_Get_EditText(TwwDataInspector* Inspector, const QString& Name, const QString& Vorgabe, QString& Text)
{
    const TwwInspectorItem* i = item(Inspector, Name);
    Text = i ? i->EditText : Vorgabe;
}

void _Inspector_Get_Wert(TwwDataInspector* Inspector, const QString& Name, const QString& Vorgabe, QString& Text)
{
    const TwwInspectorItem* i = item(Inspector, Name);
    Text = i ? i->Value : Vorgabe;
}

// Sets the edit text and the value together, so that both getters return the same text afterwards.
// Passing false for Neu_Zeichnen lets a caller change several items and repaint once.
void _Inspector_Set_Wert(TwwDataInspector* Inspector, const QString& Name, const QString& Text, bool Neu_Zeichnen)
{
    TwwInspectorItem* i = item(Inspector, Name);
    if (!i)
        return;
    i->EditText = Text;
    i->Value = Text;
    if (Neu_Zeichnen)
        Inspector->Invalidate();
}

// Without an inspector the ini entry stays untouched, but with an inspector that lacks the item
// Vorgabe is written over it.
void _Inspector_EditText_In_Ini(TwwDataInspector* Inspector, mv::win::IniFileBase& Ini, const QString& Sektion,
                                const QString& Name, const QString& Vorgabe)
{
    if (!Inspector)
        return;
    QString text;
    _Inspector_Get_EditText(Inspector, Name, Vorgabe, text);
    Ini.writeString(Sektion, Name, text);
}

void _Inspector_Wert_In_Ini(TwwDataInspector* Inspector, mv::win::IniFileBase& Ini, const QString& Sektion,
                            const QString& Name, const QString& Vorgabe)
{
    if (!Inspector)
        return;
    QString text;
    _Inspector_Get_Wert(Inspector, Name, Vorgabe, text);
    Ini.writeString(Sektion, Name, text);
}

// The item is checked before the ini is read. Vorgabe applies when the ini has no such entry.
void _Inspector_Wert_Aus_Ini(TwwDataInspector* Inspector, bool Neu_Zeichnen, mv::win::IniFileBase& Ini,
                             const QString& Sektion, const QString& Name, const QString& Vorgabe)
{
    if (!item(Inspector, Name))
        return;
    _Inspector_Set_Wert(Inspector, Name, Ini.readString(Sektion, Name, Vorgabe), Neu_Zeichnen);
}

// The item name alone is the key, and all levels write into the same section, so names have to be
// unique across the whole tree for each state to be kept. Hidden items are skipped with their
// children, which leaves their earlier entries in place.
void _Inspector_Aufklappstatus_In_Ini(const TwwInspectorItems& Items, mv::win::IniFileBase& Ini)
{
    for (const auto& i : Items) {
        if (!i->Visible || !i->HasItems())
            continue;
        Ini.writeBool(QStringLiteral("EXPAND_STATUS"), i->Name, i->Expanded);
        _Inspector_Aufklappstatus_In_Ini(i->Items(), Ini);
    }
}

// Replaces the list in any case; the item's text changes only with Auswaehlen. Wert is then either
// the text itself or, with Nach_Index, a zero-based position in Zeilen. No repaint is requested on
// either path.
void _Inspector_PickList_Setzen(TwwDataInspector* Inspector, const QString& Name, const QStringList& Zeilen,
                                const QString& Wert, bool Auswaehlen, bool Nach_Index, bool Zuordnung)
{
    TwwInspectorItem* i = item(Inspector, Name);
    if (!i)
        return;
    i->PickList = Zeilen;
    i->PickListMapped = Zuordnung;
    if (!Auswaehlen)
        return;
    if (!Nach_Index) {
        _Inspector_Set_Wert(Inspector, Name, Wert, false);
        return;
    }
    bool ok = false;
    const int index = Wert.trimmed().toInt(&ok);
    // A position that is no number or lies outside the list leaves the item's text as it was: with
    // three lines, "2" picks the last one and "3" picks nothing. Only the part of the line before
    // the first tab is taken.
    if (ok && index >= 0 && index < Zeilen.size())
        _Inspector_Set_Wert(Inspector, Name, Zeilen[index].section(QLatin1Char('\t'), 0, 0), false);
}

void _Inspector_Datum_Uebernehmen(QDateTimeEdit* Datum, TwwDataInspector* Inspector, const QString& Name,
                                  const QString& Vorgabe)
{
    if (!Datum || !item(Inspector, Name))
        return;
    QString text;
    _Inspector_Get_EditText(Inspector, Name, Vorgabe, text);
    QDateTime wert;
    // Text that is not a date leaves the date field at its previous value.
    if (mv::text::tryStrToDateTime(text.trimmed(), wert))
        Datum->setDateTime(wert);
}

// An empty lookup clears the item whether or not it has the focus; blanks count as empty and are
// removed from an editable box too.
void _Inspector_Lookup_Uebernehmen(TwwDataInspector* Inspector, QComboBox* Lookup, const QString& Name,
                                   const QString& Wert)
{
    if (!Lookup || !item(Inspector, Name))
        return;
    if (Lookup->currentText().trimmed().isEmpty()) {
        _Inspector_Set_Wert(Inspector, Name, QString(), true);
        Lookup->setCurrentIndex(-1);
        if (Lookup->isEditable())
            Lookup->setEditText(QString());
    } else if (Lookup->hasFocus()) {
        // Wert is taken over only while the user is in the lookup, so a change made from elsewhere
        // does not overwrite the item.
        _Inspector_Set_Wert(Inspector, Name, Wert, true);
    }
}

void _Inspector_Wert_Ungueltig(TwwDataInspector* Inspector, QObject*, const QString& Name, const QString& Eingabe,
                               bool Warnen)
{
    if (!item(Inspector, Name) || Eingabe.trimmed().isEmpty())
        return;
    // The value is cleared before the dialog opens, so the inspector no longer holds the refused
    // entry while the message is shown.
    _Inspector_Set_Wert(Inspector, Name, QString(), true);
    if (Warnen)
        mv::vcl::messageDlg(QStringLiteral("Der von Ihnen eingegebene Wert \"") + Eingabe
                                + QStringLiteral("\" ist nicht gültig. Es ist eine nicht korrekte Datenmenge zu "
                                                 "erwarten. Bitte ändern Sie den eingegebenen Wert."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
}

// Builds a fragment that starts with "and ", to be appended to an existing where clause. An empty
// Bedingung means no restriction; it is also what remains after a refused entry. For the field X
// the entry "a;b" gives: and X in ('A','B').
void _Inspector_ABC_Bedingung(TwwDataInspector* Inspector, const QString& Name, const QString& Feld,
                              QString& Bedingung)
{
    Bedingung.clear();
    const TwwInspectorItem* i = item(Inspector, Name);
    if (!i || i->EditText.trimmed().isEmpty())
        return;
    if (i->EditText.trimmed().toUpper() == QStringLiteral("KEINE EINSTUFUNG")) {
        Bedingung = QStringLiteral("and ") + Feld + QStringLiteral(" is NULL");
        return;
    }
    // The check rewrites its argument into the quoted list, so it works on a copy and the item
    // keeps what the user typed.
    QString buchstaben = i->EditText;
    if (_ABC_Werte_Pruefen(buchstaben, true, QStringLiteral("ABC -> ") + i->Caption))
        Bedingung = QStringLiteral("and ") + Feld + QStringLiteral(" in (") + buchstaben + QStringLiteral(")");
}

// --- values, dates and checks -------------------------------------------------------------------

bool _ABC_Werte_Pruefen(QString& Text, bool Warnen, const QString& Feldbezeichnung)
{
    static const QRegularExpression trenner(QStringLiteral("[ ,;.+]"));
    QStringList buchstaben;
    // Each separator splits on its own, so "a, b" also yields an empty part between comma and
    // blank, which is dropped here. Duplicates are kept.
    for (QString z : Text.split(trenner)) {
        z = z.toUpper().trimmed();
        if (!z.isEmpty())
            buchstaben << z;
    }
    // The length check has to run before the quotes are added, since every quoted entry is longer
    // than one character. A single entry such as "AB" refuses the whole input and empties Text.
    for (const QString& b : buchstaben) {
        if (b.size() > 1) {
            if (Warnen)
                mv::vcl::messageDlg(QStringLiteral("Die Eingabe der ABC-Werte im Feld \"") + Feldbezeichnung
                                        + QStringLiteral("\" ist nicht korrekt."),
                                    mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            Text.clear();
            return false;
        }
    }
    for (QString& b : buchstaben)
        b = QLatin1Char('\'') + b + QLatin1Char('\'');
    Text = buchstaben.join(QLatin1Char(','));
    return true;
}

// One number per line, with "-" first when Strich is set: Von 1, Bis 3 and Absteigend 1 give "-",
// 3, 2, 1. A reversed range or an Absteigend other than 0 or 1 gives an empty text, without the
// dash as well.
void _Zahlenfolge_Liste(bool Strich, int Von, int Bis, int Absteigend, QString& Text)
{
    Text.clear();
    if (Bis < Von || (Absteigend != 0 && Absteigend != 1))
        return;
    QStringList zeilen;
    if (Strich)
        zeilen << QStringLiteral("-");
    if (Absteigend == 0)
        for (int i = Von; i <= Bis; ++i)
            zeilen << QString::number(i);
    else
        for (int i = Bis; i >= Von; --i)
            zeilen << QString::number(i);
    Text = zeilen.join(QStringLiteral("\r\n"));
}

int _Jahreszahl(const QDateTime& Datum)
{
    return Datum.date().year();
}

int _Jahr_Relativ(int Versatz)
{
    return QDate::currentDate().year() + Versatz;
}

// Only Ende 1 means the end of the day; any other value gives its start. The end is the last
// millisecond, so an inclusive comparison covers the whole day.
void _Uhrzeit_Tagesgrenze(QDateTime& Datum, int Ende)
{
    Datum.setTime(Ende == 1 ? QTime(23, 59, 59, 999) : QTime(0, 0, 0, 0));
}

void _Woche_Grenzen(QDateTime& Montag, QDateTime& Sonntag, const QDateTime& Datum)
{
    // Qt counts Monday as 1 and Sunday as 7. For Wednesday the 14th, 7 - 3 = 4 days lead to Sunday
    // the 18th, and 6 days back to Monday the 12th. The time of day is carried over from Datum.
    Sonntag = Datum.addDays(7 - Datum.date().dayOfWeek());
    Montag = Sonntag.addDays(-6);
}

// Codes 1-5 are days, 6-10 weeks, 11-15 months, 16-19 quarters, 20-21 half-years and 22-23 years.
// Quarters and half-years lie in the current year. Anzahl affects the months alone. An unknown
// code or an exception answers false with both texts empty, so a caller never gets half a period.
bool _Auswertungszeitraum(int Code, int Anzahl, QString& Von, const QString& Format, QString& Bis,
                          const QDateTime& Jetzt)
{
    Von.clear();
    Bis.clear();
    try {
        if (Anzahl == 0)
            Anzahl = 1;
        const QDateTime jetzt = Jetzt.isValid() ? Jetzt : QDateTime::currentDateTime();
        const QDate heute = jetzt.date();
        QDateTime von, bis;
        if (Code >= 1 && Code <= 5) {
            static const int tage[] = {0, -1, -2, 1, 2};
            von = bis = jetzt.addDays(tage[Code - 1]);
        } else if (Code >= 6 && Code <= 10) {
            static const int tage[] = {0, -7, -14, 7, 14};
            _Woche_Grenzen(von, bis, jetzt.addDays(tage[Code - 6]));
        } else if (Code >= 11 && Code <= 15) {
            static const int monate[] = {0, -1, -2, 1, 2};
            // Steps from the first of the month, because stepping from the 31st would be cut to
            // the length of a shorter month.
            const QDate erster = QDate(heute.year(), heute.month(), 1).addMonths(monate[Code - 11]);
            // A positive Anzahl runs forward from the chosen month, a negative one back from it,
            // and the chosen month counts in both. In May, code 12 chooses April: 3 gives 1 April
            // to 30 June, -3 gives 1 February to 30 April.
            if (Anzahl > 0) {
                von = tagesbeginn(erster);
                bis = tagesbeginn(erster.addMonths(Anzahl).addDays(-1));
            } else {
                bis = tagesbeginn(erster.addMonths(1).addDays(-1));
                von = tagesbeginn(erster.addMonths(Anzahl + 1));
            }
        } else if (Code >= 16 && Code <= 19) {
            // Code 18 gives month 1 + 3 * 2 = 7, so the quarter runs from 1 July to 30 September.
            const QDate erster(heute.year(), 1 + 3 * (Code - 16), 1);
            von = tagesbeginn(erster);
            bis = tagesbeginn(erster.addMonths(3).addDays(-1));
        } else if (Code == 20 || Code == 21) {
            const QDate erster(heute.year(), Code == 20 ? 1 : 7, 1);
            von = tagesbeginn(erster);
            bis = tagesbeginn(erster.addMonths(6).addDays(-1));
        } else if (Code == 22 || Code == 23) {
            const int jahr = heute.year() - (Code - 22);
            von = tagesbeginn(QDate(jahr, 1, 1));
            bis = tagesbeginn(QDate(jahr, 12, 31));
        } else {
            return false;
        }
        // Needed for all codes: days and weeks still carry the current time, and the other periods
        // end at midnight, which would leave out their last day.
        _Uhrzeit_Tagesgrenze(von, 0);
        _Uhrzeit_Tagesgrenze(bis, 1);
        Von = mv::text::formatDateTime(Format, von);
        Bis = mv::text::formatDateTime(Format, bis);
        return true;
    } catch (...) {
        Von.clear();
        Bis.clear();
        return false;
    }
}

int _Auswertungszeitraum_Code(const QString& Schluessel)
{
    // The position plus one is the code _Auswertungszeitraum expects, so the order must match its
    // ranges. The nullptr entries hold the places of the codes for coming days, weeks and months,
    // which have no key here; removing them would shift all later codes.
    static const char* const schluessel[] = {"AZR_T_-0", "AZR_T_-1", "AZR_T_-2", nullptr,    nullptr,    "AZR_W_-0",
                                             "AZR_W_-1", "AZR_W_-2", nullptr,    nullptr,    "AZR_M_-0", "AZR_M_-1",
                                             "AZR_M_-2", nullptr,    nullptr,    "AZR_Q_1",  "AZR_Q_2",  "AZR_Q_3",
                                             "AZR_Q_4",  "AZR_HJ_1", "AZR_HJ_2", "AZR_J_-0", "AZR_J_-1"};
    const QString s = Schluessel.toUpper().trimmed();
    for (int i = 0; i < int(std::size(schluessel)); ++i) {
        if (schluessel[i] && s == QLatin1String(schluessel[i]))
            return i + 1;
    }
    // _Auswertungszeitraum answers false for 0, so an unknown key can be passed on without a check
    // of its own.
    return 0;
}

// Gives 1 to 12, or 0 for an unknown key. The comparison is exact: unlike the period keys, lower
// case or surrounding blanks do not match.
int _Monat_Aus_Code(const QString& Schluessel)
{
    static const char* const monate[] = {"MON_JAN", "MON_FEB", "MON_MRZ", "MON_APR", "MON_MAI", "MON_JUN",
                                         "MON_JUL", "MON_AUG", "MON_SEP", "MON_OKT", "MON_NOV", "MON_DEZ"};
    for (int i = 0; i < 12; ++i) {
        if (Schluessel == QLatin1String(monate[i]))
            return i + 1;
    }
    return 0;
}

void _Datum_Text_Formatieren(const QString& Format, const QString& Datum, QString& Text)
{
    QDateTime wert;
    // A text that is not a date empties Text instead of passing the input through.
    Text = mv::text::tryStrToDateTime(Datum.trimmed(), wert) ? mv::text::formatDateTime(Format, wert) : QString();
}

namespace {

// An empty entry and "-1" count as nothing chosen. Whether "-" is a choice depends on the caller:
// the number variant accepts it, the plain one refuses it.
bool auswahlPruefen(const QString& Wert, const QString& Feldbezeichnung, bool Warnen, bool strichErlaubt)
{
    const QString w = Wert.trimmed();
    if (!w.isEmpty() && w != QLatin1String("-1") && (strichErlaubt || w != QLatin1String("-")))
        return true;
    if (Warnen)
        mv::vcl::messageDlg(QStringLiteral("Geben Sie einen Wert für  \"") + Feldbezeichnung
                                + QStringLiteral("\"  an oder wählen Sie einen Wert aus der Liste aus."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    return false;
}

} // namespace

bool _Auswahl_Pruefen(const QString& Wert, const QString& Feldbezeichnung, bool Warnen)
{
    return auswahlPruefen(Wert, Feldbezeichnung, Warnen, false);
}

bool _Auswahl_Pruefen_Nummer(const QString& Wert, const QString& Feldbezeichnung, bool Warnen)
{
    return auswahlPruefen(Wert, Feldbezeichnung, Warnen, true);
}

// Anwender is only ever set to true, so the caller has to initialise it with false. A field
// holding just blanks counts as filled, and its text is taken over untrimmed.
void _Feld_Oder_Anwender(const QLineEdit* Feld, QString& Text, bool& Anwender)
{
    if (Feld && !Feld->text().isEmpty()) {
        Text = Feld->text();
        return;
    }
    Text = Anmeldename;
    Anwender = true;
}

// --- saved filters ---------------------------------------------------------------------------------

void _Filter_Beschreibung(mv::db::DataSet* Filter, QString& Text)
{
    Text.clear();
    if (!Filter || !Filter->active() || Filter->isEmpty())
        return;
    const QString crlf = QStringLiteral("\r\n");
    // Four lines: name, description, date and kind. An empty FILTERTYP marks a private filter, any
    // other content a public one.
    Text = Filter->fieldByName(QStringLiteral("FILTERNAME")).asString().trimmed() + crlf
           + Filter->fieldByName(QStringLiteral("BESCHREIBUNG")).asString().trimmed() + crlf
           + QStringLiteral("Filter erstellt / geändert am: ")
           + mv::text::formatDateTime(QStringLiteral("dd.mm.yyyy"),
                                      Filter->fieldByName(QStringLiteral("ERSTELLT_AM")).asDateTime())
           + crlf
           + (Filter->fieldByName(QStringLiteral("FILTERTYP")).asString().trimmed().isEmpty()
                  ? QStringLiteral("(Privater Filter)")
                  : QStringLiteral("(Öffentlicher Filter)"));
}

bool _Filter_Loeschen(mv::db::DataSet* Filter)
{
    if (!Filter || !Filter->active() || Filter->isEmpty())
        return false;
    // PERSID 0 marks a public filter; only a user whose number is not above 0 gets past this
    // check.
    if (Filter->fieldByName(QStringLiteral("PERSID")).asInteger() == 0 && Aktuelle_Benutzernummer > 0) {
        mv::vcl::messageDlg(QStringLiteral("Öffentliche Filter können nicht gelöscht werden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den aktuellen Filter wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return false;
    // Removes the current record from the dataset first; the change is then saved, and the refresh
    // at the end reads the rows anew.
    Filter->deleteRecord();
    if (_dataGlobal) {
        // The cast picks the overload for a query; any other dataset goes through the general one.
        // An error in saving is shown to the user and does not change the return value, so true
        // means that the deletion was confirmed and attempted.
        if (auto* q = qobject_cast<mv::db::Query*>(Filter))
            _Ergebnis_Zeigen(_dataGlobal->_QrySpeichern(q), QStringLiteral("_QrySpeichern"));
        else
            _Ergebnis_Zeigen(_dataGlobal->_QrySpeichern(Filter), QStringLiteral("_QrySpeichern"));
    }
    Filter->refresh();
    return true;
}
