/*
 * Runs workbooks through a shared spreadsheet engine to calculate formulas, look up rows and copy
 * named ranges, and hands documents to the desktop for display. Work on a workbook starts with
 * _Excel_Datei_Oeffnen, which keeps one file open for later calls; cell access then resolves
 * workbook names to a sheet and address before it reaches the engine. Formula runs and
 * _Excel_Find_Daten leave the workbook open for the caller to close, while the "Find" search, the
 * range reader and the list routines close it themselves. m_oeffnenLocale marks whether this
 * object has a workbook session to close. OfficeError is caught inside the routines and becomes a
 * return value or a refusal message.
 */
#include "output/office/dataoleoffice.h"

#include "platform/office/documents.h"
#include "platform/office/error.h"
#include "platform/office/spreadsheetengine.h"
#include "platform/text/format.h"
#include "platform/vcl/waitcursor.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLocale>

using mv::office::CellValue;
using mv::office::OfficeError;

namespace {

// The number serves as the "in use" mark in m_oeffnenLocale. QLocale's AnyLanguage has the value
// 0, hence the lower bound of 1.
int benutzerLocale()
{
    // never 0: 0 means "no engine of the module's own"
    return qMax(1, int(QLocale::system().language()));
}

// a value as a number where it reads as one, as a spreadsheet takes typed
// input; anything else stays a text
bool alsZahl(const QString& Wert, double& Zahl)
{
    return mv::text::tryStrToFloat(Wert, Zahl);
}

// the cell's value as a number; false when it is none (text that is no
// number, an error value)
bool zahlVon(const CellValue& v, double& Zahl)
{
    // An empty cell counts as the number 0 and as a success, so a blank result cell is not
    // reported as unreadable. Text is accepted when it parses, and an error value is refused.
    switch (v.kind) {
    case CellValue::Kind::Empty:
        Zahl = 0;
        return true;
    case CellValue::Kind::Number:
        Zahl = v.number;
        return true;
    case CellValue::Kind::Text:
        return mv::text::tryStrToFloat(v.text, Zahl);
    case CellValue::Kind::Error:
        break;
    }
    return false;
}

// Numbers are formatted through floatToStr, and the searches compare against exactly this text.
// Changing the format here changes which rows are found.
QString textVon(const CellValue& v)
{
    return v.kind == CellValue::Kind::Number ? mv::text::floatToStr(v.number) : v.text;
}

} // namespace

// Only the first instance registers itself as the program-wide one; a later instance leaves the
// pointer alone, and its destructor does not clear it.
T_dataOleOffice::T_dataOleOffice(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataOleOffice"));
    if (!_dataOleOffice)
        _dataOleOffice = this;
}

// Closing comes first and does nothing when this object has no session, so destroying an unused
// instance does not touch the engine.
T_dataOleOffice::~T_dataOleOffice()
{
    _Excel_Schliessen(false);
    if (_dataOleOffice == this)
        _dataOleOffice = nullptr;
}

mv::office::SpreadsheetEngine& T_dataOleOffice::engine() const
{
    return mv::office::SpreadsheetEngine::shared();
}

// --- opening and closing ------------------------------------------------------------

bool T_dataOleOffice::_Excel_Datei_Anzeigen(const QString& Datei)
{
    // a missing file gives false without a message
    return mv::office::openDocument(Datei, mv::office::workbookKinds()) == mv::office::OpenResult::Opened;
}

// Starts the engine on the first open of a session, then opens the file unless it is the current
// workbook. Reuse does not reload: input values written by an earlier formula run are still in the
// cells. The paths are compared as plain text, so another spelling of the same path counts as
// another file.
bool T_dataOleOffice::_Excel_Datei_Oeffnen(const QString& Datei)
{
    if (Datei.trimmed().isEmpty())
        return false;
    try {
        if (m_oeffnenLocale == 0) {
            m_oeffnenLocale = benutzerLocale();
            engine().start();
        }
        // the workbook open already is kept for the same file
        if (!engine().workbook().isEmpty() && engine().workbook() == Datei)
            return true;
        engine().open(Datei);
        return true;
    } catch (const OfficeError&) {
        return false;
    }
}

void T_dataOleOffice::_Excel_Schliessen(bool Meldungen_Anzeigen)
{
    Q_UNUSED(Meldungen_Anzeigen)  // the engine asks nothing: changes are dropped
    if (m_oeffnenLocale == 0)
        return;
    // The mark is cleared before the close, so the session is over even if the engine throws.
    // Further calls return at once, and the next open calls start() again.
    m_oeffnenLocale = 0;
    try {
        engine().close();
    } catch (const OfficeError&) {
        // an engine that went away holds no workbook any more
    }
}

// --- formulas ----------------------------------------------------------------------

TErgebnis<> T_dataOleOffice::_Excel_Formel_Ausfuehren(recFormelDaten& Daten)
{
    // A "Find" that returns false and an unknown Art both fall through to Abgebrochen. A refused
    // input cell instead returns straight from the "Formel" branch with its message intact.
    try {
        if (Daten.Art == QLatin1String("Formel"))
            return _Excel_Formel_Berechnen(Daten);
        if (Daten.Art == QLatin1String("Find") && _Excel_Wert_Suchen(Daten))
            return {};
    } catch (const std::exception&) {
    }
    return TErgebnis<>::Abgebrochen();
}

// Writes the inputs, then reads up to three results, in that order because the results depend on
// the inputs. The workbook stays open so that a series of formulas can share it. A WertN whose
// ErgebnisN is empty keeps the value the caller passed in.
TErgebnis<> T_dataOleOffice::_Excel_Formel_Berechnen(recFormelDaten& Daten)
{
    if (Daten.Datei.trimmed().isEmpty() || !_Excel_Datei_Oeffnen(Daten.Datei))
        return TErgebnis<>::Abgebrochen();
    for (recFormelEingabeDaten& e : Daten.Eingaben) {
        // The trimmed texts are stored back in the caller's record. A pair with no cell or no
        // value is skipped, so the workbook's own content of that cell remains in effect.
        e.Zelle = e.Zelle.trimmed();
        e.Wert = e.Wert.trimmed();
        if (e.Zelle.isEmpty() || e.Wert.isEmpty())
            continue;
        // without one of its inputs the formula's results are not the
        // caller's: none is read
        if (const TErgebnis<> gesetzt = _Excel_Zelle_Setzen(Daten.Tabelle, e.Zelle, e.Wert); !gesetzt)
            return gesetzt;
    }
    // the workbook's formulas recalculate as their inputs change
    if (!Daten.Ergebnis1.isEmpty())
        Daten.Wert1 = _Excel_Zelle_Wert(Daten.Tabelle, Daten.Ergebnis1);
    if (!Daten.Ergebnis2.isEmpty())
        Daten.Wert2 = _Excel_Zelle_Wert(Daten.Tabelle, Daten.Ergebnis2);
    if (!Daten.Ergebnis3.isEmpty())
        Daten.Wert3 = _Excel_Zelle_Wert(Daten.Tabelle, Daten.Ergebnis3);
    return {};
}

// Compares names exactly, including upper and lower case, and the first match decides: if its
// reference cannot be split, the result is false and no later name is tried. It catches nothing
// itself, so callers need their own handler for OfficeError.
bool T_dataOleOffice::nameAufloesen(const QString& Name, QString& Tabelle, QString& Adresse)
{
    for (const mv::office::WorkbookName& n : engine().names()) {
        if (n.name == Name)
            return _RefersTo_Teilen(n.refersTo, Tabelle, Adresse);
    }
    return false;
}

// Zelle may be a workbook name or a plain address. A name overrides Tabelle: if it refers to
// "=Blatt1!$B$3", the value goes to $B$3 on Blatt1 whatever sheet was passed. Without a usable
// name, Tabelle and Zelle are used as given, which is why the lookup writes to separate variables.
TErgebnis<> T_dataOleOffice::_Excel_Zelle_Setzen(const QString& Tabelle, const QString& Zelle, const QString& Wert)
{
    try {
        QString blatt = Tabelle;
        QString adresse = Zelle;
        QString nameBlatt, nameAdresse;
        if (nameAufloesen(Zelle, nameBlatt, nameAdresse)) {
            blatt = nameBlatt;
            adresse = nameAdresse;
        }
        // Text that reads as a number is stored as a number so that the workbook's formulas can
        // calculate with it; other input is stored as text.
        double zahl = 0;
        if (alsZahl(Wert, zahl))
            engine().setNumber(blatt, adresse, zahl);
        else
            engine().setText(blatt, adresse, Wert);
        return {};
    } catch (const OfficeError&) {
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Excel-Zelle ") + Zelle + QStringLiteral(" konnte nicht gesetzt werden!"));
    }
}

// Resolves Zelle as _Excel_Zelle_Setzen does. The result 0 can mean a real zero, an empty cell,
// text that is no number, an error value or an engine failure; the caller cannot tell these apart.
double T_dataOleOffice::_Excel_Zelle_Wert(const QString& Tabelle, const QString& Zelle)
{
    try {
        QString blatt = Tabelle;
        QString adresse = Zelle;
        QString nameBlatt, nameAdresse;
        if (nameAufloesen(Zelle, nameBlatt, nameAdresse)) {
            blatt = nameBlatt;
            adresse = nameAdresse;
        }
        double zahl = 0;
        return zahlVon(zelleLesen(blatt, adresse), zahl) ? zahl : 0;
    } catch (const OfficeError&) {
        return 0;
    }
}

CellValue T_dataOleOffice::zelleLesen(const QString& Tabelle, const QString& Adresse)
{
    // Drops the dollar signs of absolute references, so "$A$1" from a workbook name is read as
    // "A1". The copy keeps the caller's string unchanged.
    return engine().value(Tabelle, QString(Adresse).remove(QLatin1Char('$')));
}

QString T_dataOleOffice::zellText(const QString& Tabelle, const QString& Adresse)
{
    return textVon(zelleLesen(Tabelle, Adresse));
}

// --- named ranges and searches ----------------------------------------------------------

bool T_dataOleOffice::_Bereich_Grenzen(const QString& Bereichsname, QString& ErsteSpalte, QString& ErsteZeile,
                                      QString& LetzteSpalte, QString& LetzteZeile, QString& Tabelle)
{
    // A name for "=Blatt1!$A$2:$C$9" gives sheet Blatt1, first cell A and 2, last cell C and 9.
    // The numbers are positions on the worksheet, not offsets within the range. A single cell has
    // no last part, which _Bereich_In_Array fills in from the first.
    try {
        QString adresse;
        if (!nameAufloesen(Bereichsname, Tabelle, adresse))
            return false;
        QString erste, letzte;
        _Bereich_Teilen(adresse, erste, letzte);
        _Zelladresse_Teilen(erste, ErsteSpalte, ErsteZeile);
        _Zelladresse_Teilen(letzte, LetzteSpalte, LetzteZeile);
        return true;
    } catch (const OfficeError&) {
        return false;
    }
}

// Gives a message when the column lies outside the range, otherwise an empty string. For a range
// from B to D (2 to 4), column F (6) gets the message; so does a text that is no column, because
// its number is 0. The message is only a hint: both callers go on searching.
QString T_dataOleOffice::spaltenHinweis(const QString& Spalte, const QString& ErsteSpalte, const QString& LetzteSpalte,
                                        const QString& Bereichsname)
{
    const int n = _Spalte_Nummer(Spalte);
    if (n >= _Spalte_Nummer(ErsteSpalte) && n <= _Spalte_Nummer(LetzteSpalte))
        return QString();
    return QStringLiteral("Die Spalte \"") + Spalte + QStringLiteral("\" liegt nicht im benannte Bereich \"") + Bereichsname
           + QStringLiteral("\"!");
}

// Returns the first worksheet row, both bounds included, in which all filled criteria match; 0 is
// free to mean "none" because rows start at 1. Pairs with an empty column or value are ignored, so
// with no filled pair the first row would match. Both callers prevent that by checking the first
// pair beforehand. An engine error passes through to them.
int T_dataOleOffice::zeileSuchen(const QString& Tabelle, int ErsteZeile, int LetzteZeile,
                                 const QList<QPair<QString, QString>>& Kriterien)
{
    for (int zeile = ErsteZeile; zeile <= LetzteZeile; ++zeile) {
        bool alle = true;
        for (const auto& [spalte, wert] : Kriterien) {
            if (spalte.isEmpty() || wert.isEmpty())
                continue;
            // The match is exact on the cell's text. The callers trim the column but not the
            // value, so a value with a leading blank does not match the same value without one.
            if (zellText(Tabelle, spalte + QString::number(zeile)) != wert) {
                alle = false;
                break;
            }
        }
        if (alle)
            return zeile;
    }
    return 0;
}

// True means that the search ran, not that a row was found: without a match, or with an empty
// first criterion, Wert1 to Wert3 keep their values. Once the workbook is open, each way out
// closes it, including one the caller had opened earlier.
bool T_dataOleOffice::_Excel_Wert_Suchen(recFormelDaten& Daten)
{
    Daten.Hinweis.clear();
    if (Daten.Datei.trimmed().isEmpty() || !_Excel_Datei_Oeffnen(Daten.Datei))
        return false;
    // A worksheet missing from the workbook is thrown as an OfficeError so that it takes the same
    // path as engine failures, which closes the workbook and returns false.
    try {
        // the record's worksheet must exist (it is not needed otherwise)
        if (!Daten.Tabelle.isEmpty() && !engine().sheets().contains(Daten.Tabelle))
            throw OfficeError(QStringLiteral("Tabelle ") + Daten.Tabelle);
        const QString spalte1 = Daten.Eingaben[0].Zelle.trimmed();
        if (!spalte1.isEmpty() && !Daten.Eingaben[0].Wert.trimmed().isEmpty()) {
            QString ersteSpalte, ersteZeile, letzteSpalte, letzteZeile, blatt;
            if (!_Bereich_Grenzen(Daten.Bereich, ersteSpalte, ersteZeile, letzteSpalte, letzteZeile, blatt)) {
                _Excel_Schliessen(false);
                return false;
            }
            Daten.Hinweis = spaltenHinweis(spalte1, ersteSpalte, letzteSpalte, Daten.Bereich);
            QList<QPair<QString, QString>> kriterien;
            for (const recFormelEingabeDaten& e : Daten.Eingaben)
                kriterien.append({e.Zelle.trimmed(), e.Wert});
            const int zeile = zeileSuchen(blatt, ersteZeile.toInt(), letzteZeile.toInt(), kriterien);
            if (zeile > 0) {
                const QString* spalten[] = {&Daten.Ergebnis1, &Daten.Ergebnis2, &Daten.Ergebnis3};
                double* werte[] = {&Daten.Wert1, &Daten.Wert2, &Daten.Wert3};
                // Results are collected here first so that they are delivered together. Starting
                // from the present values lets a result without a column keep its own.
                double gelesen[3] = {Daten.Wert1, Daten.Wert2, Daten.Wert3};
                bool ok = true;
                for (int i = 0; i < 3 && ok; ++i) {
                    if (spalten[i]->trimmed().isEmpty())
                        continue;
                    try {
                        ok = zahlVon(zelleLesen(blatt, spalten[i]->trimmed() + QString::number(zeile)), gelesen[i]);
                    } catch (const OfficeError&) {
                        ok = false;
                    }
                }
                // One unreadable cell turns all three results into -1. If the first column gives 7
                // and the second holds text that is no number, the caller gets -1, -1, -1 and not
                // a mixture.
                for (int i = 0; i < 3; ++i)
                    *werte[i] = ok ? gelesen[i] : -1;
            }
        }
        _Excel_Schliessen(false);
        return true;
    } catch (const OfficeError&) {
        _Excel_Schliessen(false);
        return false;
    }
}

// Works on the workbook that is already open and neither opens nor closes one, so a caller can run
// several searches in a row. As with "Find", true does not mean a match: without one, Funddaten is
// left as it was.
bool T_dataOleOffice::_Excel_Find_Daten(recFindDaten2& Daten)
{
    Daten.Hinweis.clear();
    try {
        Daten.Suchdaten[0].Spalte = Daten.Suchdaten[0].Spalte.trimmed();
        const QString spalte1 = Daten.Suchdaten[0].Spalte;
        // Without a first criterion there is nothing to search for; this counts as success, and
        // the range name is not even looked up.
        if (spalte1.isEmpty() || Daten.Suchdaten[0].Wert.isEmpty())
            return true;
        QString ersteSpalte, ersteZeile, letzteSpalte, letzteZeile, blatt;
        if (!_Bereich_Grenzen(Daten.Bereichsname, ersteSpalte, ersteZeile, letzteSpalte, letzteZeile, blatt))
            return false;
        Daten.Hinweis = spaltenHinweis(spalte1, ersteSpalte, letzteSpalte, Daten.Bereichsname);
        QList<QPair<QString, QString>> kriterien;
        for (const recSuchDaten& s : Daten.Suchdaten)
            kriterien.append({s.Spalte.trimmed(), s.Wert});
        const int zeile = zeileSuchen(blatt, ersteZeile.toInt(), letzteZeile.toInt(), kriterien);
        if (zeile > 0) {
            // A result without a column is cleared. After a read error the remaining entries keep
            // their old Wert, and the routine still returns true.
            for (recFundDaten& f : Daten.Funddaten) {
                if (f.Spalte.trimmed().isEmpty()) {
                    f.Wert.clear();
                    continue;
                }
                try {
                    f.Wert = zellText(blatt, f.Spalte.trimmed() + QString::number(zeile));
                } catch (const OfficeError&) {
                    break;  // an error while reading ends the reading
                }
            }
        }
        return true;
    } catch (const OfficeError&) {
        return false;
    }
}

// --- ranges into arrays ----------------------------------------------------------------

TErgebnis<> T_dataOleOffice::_Excel_Bereich_Lesen(const QString& Datei, const QString& Bereichsname,
                                                  TBereichArray& Bereich)
{
    if (!_Excel_Datei_Oeffnen(Datei))
        return TErgebnis<>::Abgebrochen();
    // The result is held until the workbook has been closed, and the handler catches
    // std::exception, so a failure while reading still reaches the close below. A workbook the
    // caller had open under the same path is closed as well.
    TErgebnis<> gelesen = TErgebnis<>::Abgebrochen();
    try {
        gelesen = _Bereich_In_Array(Bereichsname, Bereich);
    } catch (const std::exception&) {
        gelesen = TErgebnis<>::Abgebrochen();
    }
    _Excel_Schliessen(false);
    return gelesen;
}

TErgebnis<> T_dataOleOffice::_Bereich_In_Array(const QString& Bereichsname, TBereichArray& Bereich)
{
    // Cleared before the name is looked up, so a refused call does not leave the cells of an
    // earlier range behind.
    Bereich.leeren();
    QString ersteSpalte, ersteZeile, letzteSpalte, letzteZeile, blatt;
    if (!_Bereich_Grenzen(Bereichsname, ersteSpalte, ersteZeile, letzteSpalte, letzteZeile, blatt))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Der benannte Excelbereich \"") + Bereichsname
                                      + QStringLiteral("\"\r\nwurde in der Excel-Datei nicht gefunden!"));
    // a single cell has no last cell; cells beyond 25 rows or columns have
    // no room in the array and are left out
    if (letzteSpalte.isEmpty())
        letzteSpalte = ersteSpalte;
    if (letzteZeile.isEmpty())
        letzteZeile = ersteZeile;
    // Columns are compared by number because their letters do not sort in sheet order: as text,
    // "AA" comes before "B".
    const int bis = _Spalte_Nummer(letzteSpalte);
    bool gelesen = false;
    int arrayZeile = 0;
    // The range is shifted to the array's corner. For B5:D7, cell B5 lands in (1, 1) and D7 in (3,
    // 3). The worksheet row and the array row therefore run side by side, and the array's size
    // ends the loop for longer ranges.
    for (int zeile = ersteZeile.toInt(); zeile <= letzteZeile.toInt() && arrayZeile < TBereichArray::Groesse;
         ++zeile) {
        ++arrayZeile;
        int arraySpalte = 0;
        for (QString spalte = ersteSpalte;
             _Spalte_Nummer(spalte) <= bis && arraySpalte < TBereichArray::Groesse;
             spalte = _Naechste_Spalte(spalte)) {
            try {
                Bereich(arrayZeile, ++arraySpalte) = zellText(blatt, spalte + QString::number(zeile));
                gelesen = true;
            } catch (const OfficeError&) {
                break;  // an error ends the reading of this row
            }
        }
    }
    // A single cell is enough for success; rows cut short by an error do not turn the whole result
    // into a failure.
    return gelesen ? TErgebnis<>() : TErgebnis<>::Abgebrochen();
}

// Searches all rows of the array, including those the range did not fill, so an empty Text finds
// the first row with an empty cell. The column check keeps the access within the array's 1-based
// bounds.
int T_dataOleOffice::_Bereich_Spalte_Suchen(int Spalte, const QString& Text, const TBereichArray& Bereich)
{
    if (Spalte < 1 || Spalte > TBereichArray::Groesse)
        return 0;
    for (int zeile = 1; zeile <= TBereichArray::Groesse; ++zeile) {
        if (Bereich(zeile, Spalte) == Text)
            return zeile;
    }
    return 0;
}

// --- lists for drop-downs ----------------------------------------------------------------

TErgebnis<> T_dataOleOffice::listeLesen(const QString& Datei, QComboBox* Liste, bool Namen)
{
    // Cleared before anything can fail, so after an error the drop-down shows no entries of a
    // previous file.
    Liste->clear();
    if (Datei.trimmed().isEmpty())
        return TErgebnis<>::Abgebrochen();
    // A named local, so it lasts until the function returns and spans the opening as well as the
    // reading.
    mv::vcl::WaitCursor sanduhr;
    if (!_Excel_Datei_Oeffnen(Datei))
        return TErgebnis<>::Abgebrochen();
    try {
        if (Namen) {
            for (const mv::office::WorkbookName& n : engine().names())
                Liste->addItem(n.name);
        } else {
            Liste->addItems(engine().sheets());
        }
        // The list needs the workbook only while it is being filled. This also ends a session the
        // caller had open, so a formula run afterwards opens its file again.
        _Excel_Schliessen(false);
        return {};
    } catch (const OfficeError&) {
        _Excel_Schliessen(false);
        return TErgebnis<>::Abgelehnt(Namen ? QStringLiteral("Die benannten Zellen in der Exceldatei konnten nicht ermittelt werden!")
                                            : QStringLiteral("Die Tabellen in der Exceldatei konnten nicht ermittelt werden!"));
    }
}

TErgebnis<> T_dataOleOffice::_Excel_Benannte_Zellen_Lesen(const QString& Datei, QComboBox* Liste)
{
    return listeLesen(Datei, Liste, true);
}

TErgebnis<> T_dataOleOffice::_Excel_Tabellen_Lesen(const QString& Datei, QComboBox* Liste)
{
    return listeLesen(Datei, Liste, false);
}

// --- documents -----------------------------------------------------------------------------

TErgebnis<> T_dataOleOffice::_Word_Dokument_Oeffnen(const QString& Datei)
{
    // Only a missing file gets a message of its own; a file of the wrong kind and a desktop
    // without a suitable program share the general one below.
    switch (mv::office::openDocument(Datei, mv::office::textDocumentKinds())) {
    case mv::office::OpenResult::Opened:
        return {};
    case mv::office::OpenResult::Missing:
        return TErgebnis<>::Abgelehnt(QStringLiteral("Datei ") + Datei + QStringLiteral(" wurde nicht gefunden !"));
    case mv::office::OpenResult::NotADocument:
    case mv::office::OpenResult::NoProgram:
        break;
    }
    return TErgebnis<>::Abgelehnt(QStringLiteral("Die Datei ") + Datei + QStringLiteral(" kann nicht geöffnet werden!"));
}
