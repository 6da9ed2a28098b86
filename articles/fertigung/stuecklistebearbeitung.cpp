// The editing commands of the bill-of-materials tab.
#include "articles/fertigung/stuecklistebearbeitung.h"

#include "articles/daten/dataartikel.h"
#include "articles/daten/stuecklistenteil.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

using namespace datenzugriff;
using mv::vcl::MsgType;

namespace {

// the routine a failed part check is reported under
const QString kTeilPruefung = QStringLiteral("T_dataArtikel._ART_ARTIKEL_IN_ARTIKEL()");

void hinweis(const QString& text, MsgType art = MsgType::Warning)
{
    mv::vcl::messageDlg(text, art, mv::vcl::mbOK);
}

// Any answer other than Yes counts as no.
bool frage(const QString& text, MsgType art = MsgType::Confirmation)
{
    return mv::vcl::messageDlg(text, art, mv::vcl::mbYesNo) == mv::vcl::mrYes;
}

} // namespace

// The methods use m_art without testing it, so either Artikel or _dataArtikel must be set at this
// point.
TStuecklisteBearbeitung::TStuecklisteBearbeitung(T_dataArtikel* Artikel) : m_art(Artikel ? Artikel : _dataArtikel) {}

// A failed lookup is reported to the user and then gives 0, the same as an article without
// positions.
int TStuecklisteBearbeitung::hoechstePosition(const QString& OberteilNr)
{
    const TErgebnis<int> r = m_art->_Artikel_Stueckliste_Get_MaxPos(OberteilNr);
    _Ergebnis_Zeigen(r, QStringLiteral("T_dataArtikel._Artikel_Stueckliste_Get_MaxPos()"));
    return r.wertOder(0);
}

// A failed lookup is reported and gives an empty type, which matches none of the type letters the
// callers test for.
QString TStuecklisteBearbeitung::artikeltyp(const QString& ArtikelNr)
{
    const TErgebnis<QString> r = m_art->_Artikel_Get_Typ(ArtikelNr);
    _Ergebnis_Zeigen(r, QStringLiteral("T_dataArtikel._Artikel_Get_Typ()"));
    return r.wertOder(QString());
}

// A step of 0 or less becomes 1; otherwise the next position would not lie above the highest one.
int TStuecklisteBearbeitung::_Schritt()
{
    const int s = _dataGlobal ? _dataGlobal->STUECKLISTENPOS_SCHRITT : 1;
    return s <= 0 ? 1 : s;
}

// With a highest position of 30 and a step of 10 this gives 40, and 10 for an empty bill of
// materials.
int TStuecklisteBearbeitung::_Naechste_Position(const QString& OberteilNr)
{
    // the highest position, 0 also for no positions (and after a told failure)
    return hoechstePosition(OberteilNr) + _Schritt();
}

// Parent "A-100" and position 20 give "A-100-20". Nothing here checks whether that number is
// already in use.
QString TStuecklisteBearbeitung::_Vorschlag(const QString& OberteilNr, int Position)
{
    return OberteilNr.trimmed() + QLatin1Char('-') + QString::number(Position);
}

// Returns the number of the new position, or -1 after a reported failure. The insert methods
// return 0 when they stop before writing, so callers can tell the two apart.
int TStuecklisteBearbeitung::positionSchreiben(const QString& OberteilNr, int Position, const QString& TeilNr,
                                               double Menge, int Vorlauftage)
{
    const TErgebnis<int> nummer = m_art->_Stueckliste_Position_Anlegen(OberteilNr, Position, TeilNr, Menge, Vorlauftage);
    _Ergebnis_Zeigen(nummer, QStringLiteral("T_dataArtikel._Artikel_Stueckliste_Position_Einfuegen()"));
    return nummer.wertOder(-1);
}

// All checks and questions come first, then the article is created or copied if needed, and the
// position is written last, so that it refers to a part that exists. Each early end returns 0.
int TStuecklisteBearbeitung::_Neues_Teil_Einfuegen(const QString& OberteilNr, int Position, const TNeuesTeil& Teil)
{
    const QString nr = Teil.TeilNr.trimmed();
    if (!_Ergebnis_Zeigen(m_art->_Stueckliste_Teil_Pruefen(OberteilNr, nr), kTeilPruefung))
        return 0;
    if (nr.isEmpty()) {
        hinweis(QStringLiteral("Die Artikelnummer des Stücklistenteils darf nicht leer sein.\r\nDas Stücklistenteil wird "
                               "nicht eingefügt."));
        return 0;
    }
    if (nr.contains(QChar(0x00DF))) {
        hinweis(QStringLiteral("Die Artikelnummer des Stücklistenteils darf kein 'ß' enthalten.\r\nDas Stücklistenteil "
                               "wird nicht eingefügt."));
        return 0;
    }
    const TErgebnis<bool> gefunden = m_art->_Artikel_Existiert(nr);
    if (!_Ergebnis_Zeigen(gefunden, QStringLiteral("T_dataArtikel._Artikel_Vorhanden()")))
        return 0;
    const bool vorhanden = *gefunden;
    if (vorhanden) {
        if (!frage(QStringLiteral("Achtung: Das Teil mit der Teilenummer ") + nr
                       + QStringLiteral(" ist bereits vorhanden.\r\nEs kann nicht neu erzeugt werden. ")
                       + QStringLiteral("Soll es dennoch hinzugefügt werden?"),
                   MsgType::Warning))
            return 0;
        // a typed index must be the existing part's
        if (!Teil.Index.trimmed().isEmpty()) {
            // The lambda is called at once, so the transaction and its guard are gone before the
            // message below waits for the user. An exception gives an invalid QVariant, whose text
            // is empty. As the typed index is not blank here, that counts as a difference and ends
            // the insert.
            const QVariant index = [&] {
                try {
                    mv::db::Transaction t;
                    t.setParams(rcParameter());
                    gebunden(&t);
                    TransaktionsWaechter ta(&t);
                    const QVariant v = wert(&t,
                                            QStringLiteral("select coalesce(a.AENDINDEX, '') from ARTIKEL a where "
                                                           "a.ARTIKELNR = :cArtikelNr"),
                                            {{QStringLiteral("cArtikelNr"), nr}});
                    ta.festschreiben();
                    return v;
                } catch (const std::exception&) {
                    return QVariant();
                }
            }();
            // Blanks around the index do not matter: " B " equals "B". An existing part without an
            // index differs from any typed one.
            if (index.toString().trimmed() != Teil.Index.trimmed()) {
                hinweis(QStringLiteral("Achtung!\r\nDer Änderungsindex der Stücklistenposition ist "
                                       "unterschiedlich\r\nzum vorhandenen Artikel!\r\nDie Übernahme wird "
                                       "abgebrochen."));
                return 0;
            }
        }
    }
    const QString vorlage = Teil.Vorlage.trimmed();
    // Stays true when the part exists and no template is given: nothing has to be created then,
    // only the position written.
    bool erzeugt = true;
    if (!vorlage.isEmpty()) {
        // the copy brings the template's structure along: it must not hold
        // the article either
        if (!_Ergebnis_Zeigen(m_art->_Stueckliste_Teil_Pruefen(OberteilNr, vorlage), kTeilPruefung))
            return 0;
        // With a template the copy is called whether or not nr already exists; in the second case
        // the user has agreed to the question above.
        erzeugt = _Ergebnis_Zeigen(m_art->_Artikel_Kopieren(vorlage, nr, Teil.Typ, false, false, true, true,
                                                            Teil.Bezeichnung),
                                   QStringLiteral("_Artikel_Kopieren"));
    } else if (!vorhanden) {
        // The types "T" and "P" pass "N" as the fourth argument, all others "J".
        const bool textOderPreis = Teil.Typ == QLatin1String("T") || Teil.Typ == QLatin1String("P");
        const TErgebnis<> r = m_art->_StueckA_Artikel_Erzeugen(
            nr, Teil.Bezeichnung, Teil.Index, textOderPreis ? QStringLiteral("N") : QStringLiteral("J"), Teil.Typ,
            QStringLiteral("aus Stückliste von '") + OberteilNr + QLatin1Char('\''), 1, 1, 1, QStringLiteral("J"),
            QStringLiteral("N"), QStringLiteral("N"), 1);
        _Ergebnis_Zeigen(r, QStringLiteral("T_dataStuecklisteArtikel._StueckA_Artikel_Erzeugen()"));
        erzeugt = r.ok();
    }
    // The cause has already been shown by _Ergebnis_Zeigen; this message adds that no position is
    // written.
    if (!erzeugt) {
        hinweis(QStringLiteral("Beim Erzeugen des Artikels für die Stückliste ist ein\r\nProblem aufgetreten. Der "
                               "Vorgang wird abgebrochen."),
                MsgType::Information);
        return 0;
    }
    return positionSchreiben(OberteilNr, Position, nr, Teil.Menge, Teil.Vorlauftage);
}

// Appends an existing part with quantity 1 and no lead days. A blank number returns 0 without a
// message. The type is looked up only if OhneTextPreis is set, and a failed lookup does not stop
// the insert, because the empty type is neither "P" nor "T".
int TStuecklisteBearbeitung::_Teil_Einfuegen(const QString& OberteilNr, const QString& TeilNr, bool OhneTextPreis)
{
    const QString nr = TeilNr.trimmed();
    if (nr.isEmpty())
        return 0;
    if (OhneTextPreis) {
        const QString typ = artikeltyp(nr).trimmed();
        if (typ == QLatin1String("P") || typ == QLatin1String("T")) {
            hinweis(QStringLiteral("Text- und Preisartikel sind nicht\r\nzulässig in der Artikel-Stückliste.\r\nDer "
                                   "Vorgang wird abgebrochen."));
            return 0;
        }
    }
    if (!_Ergebnis_Zeigen(m_art->_Stueckliste_Teil_Pruefen(OberteilNr, nr), kTeilPruefung))
        return 0;
    // Determined only after the checks have passed, so a refused part costs no lookup of the
    // highest position.
    const int pos = _Naechste_Position(OberteilNr);
    return positionSchreiben(OberteilNr, pos, nr, 1, 0);
}

// Nummer identifies the row to change, not its position. The test for 0 or less also catches the
// values the insert methods return when nothing was written. The user is asked before the part is
// checked, so a Yes can still end in false.
bool TStuecklisteBearbeitung::_Teil_Ersetzen(const QString& OberteilNr, int Nummer, const QString& AltNr,
                                             const QString& NeuNr)
{
    const QString nr = NeuNr.trimmed();
    if (Nummer <= 0 || nr.isEmpty())
        return false;
    if (!frage(QStringLiteral("Möchten Sie das aktuelle Stücklistenteil\r\n'") + AltNr
               + QStringLiteral("'\r\ndurch das aus") + QStringLiteral("gewählte Teil\r\n'") + nr
               + QStringLiteral("'\r\nersetzen?")))
        return false;
    if (!_Ergebnis_Zeigen(m_art->_Stueckliste_Teil_Pruefen(OberteilNr, nr), kTeilPruefung))
        return false;
    return _Ergebnis_Zeigen(_Stuecklistenteil_Ersetzen(Nummer, nr), QStringLiteral("TFArtikel_Stueckliste._Teil_Ersetzen()"));
}

// The part is checked again even if only quantity or position changes, as the method does not
// compare it with the stored one. It asks no question.
bool TStuecklisteBearbeitung::_Position_Aendern(const QString& OberteilNr, int Nummer, const QString& TeilNr,
                                                int Position, double Menge, int Vorlauftage)
{
    const QString nr = TeilNr.trimmed();
    if (!_Ergebnis_Zeigen(m_art->_Stueckliste_Teil_Pruefen(OberteilNr, nr), kTeilPruefung))
        return false;
    return _Ergebnis_Zeigen(m_art->_Artikel_Stueckliste_Position_Aendern(Nummer, nr, Position, Menge, Vorlauftage),
                            QStringLiteral("T_dataArtikel._Artikel_Stueckliste_Position_Aendern()"));
}

// Takes over the linked articles one by one. An entry that fails a check or its copying is skipped
// and the rest go on; only a failed write of a position ends the loop. The result counts the
// copies made, not the positions, so 0 can also mean that all parts were added without copying.
int TStuecklisteBearbeitung::_Verknuepfte_Artikel_Uebernehmen(const QString& ArtikelNr, const QList<TVerknuepft>& Artikel,
                                                             QString& LetzteKopie)
{
    LetzteKopie.clear();
    const int letzte = hoechstePosition(ArtikelNr);
    // Counts up by 1 here, not by _Schritt: after a highest position of 40 the first new one is
    // 41, and in an empty bill of materials it is 11.
    int pos = letzte > 0 ? letzte : 10;
    int kopien = 0;
    QString verknuepftBez;
    for (const TVerknuepft& v : Artikel) {
        QString teil = v.ArtikelNr.trimmed();
        if (teil.isEmpty())
            continue;
        if (v.KopieErzeugen) {
            // Article "A-100" and linked part "K7" give the copy number "A-100-K7".
            const QString kopie = ArtikelNr.trimmed() + QLatin1Char('-') + teil;
            const TErgebnis<bool> vorhanden = m_art->_Artikel_Existiert(kopie);
            if (!_Ergebnis_Zeigen(vorhanden, QStringLiteral("T_dataArtikel._Artikel_Vorhanden()")))
                continue;
            // A copy that already exists is used again: it is not counted, and LetzteKopie does
            // not change.
            if (!*vorhanden) {
                QString bez;
                // A failure here is reported but does not stop the copying.
                _Ergebnis_Zeigen(m_art->_ART_GET_ARTIKELBEZ(teil, bez), QStringLiteral("_ART_GET_ARTIKELBEZ"));
                if (!_Ergebnis_Zeigen(
                        m_art->_Artikel_Kopieren(teil, kopie, artikeltyp(teil), true, true, true, true, bez),
                        QStringLiteral("_Artikel_Kopieren")))
                    continue;
                ++kopien;
                LetzteKopie = kopie;
                verknuepftBez = bez;
            }
            // From here on the entry stands for the copy, so the check and the position refer to
            // it and not to the linked original.
            teil = kopie;
        }
        if (!_Ergebnis_Zeigen(m_art->_Stueckliste_Teil_Pruefen(ArtikelNr, teil), kTeilPruefung))
            continue;
        // pos rises only here, so skipped entries leave no gap in the numbering. Positions written
        // before a failure are not taken back by this method.
        if (positionSchreiben(ArtikelNr, ++pos, teil, 1, 0) < 0)
            break;
    }
    // Runs only if this call made a copy, and then for the last one. Its order text gets three
    // lines: the description of ArtikelNr, its number, and the description of the part that was
    // copied.
    if (!LetzteKopie.isEmpty()) {
        QString bez;
        _Ergebnis_Zeigen(m_art->_ART_GET_ARTIKELBEZ(ArtikelNr, bez), QStringLiteral("_ART_GET_ARTIKELBEZ"));
        _Ergebnis_Zeigen(m_art->_Artikel_Update_Bestelltext(LetzteKopie, bez + QStringLiteral("\r\nArtikelnummer: ")
                                                                             + ArtikelNr + QStringLiteral("\r\n")
                                                                             + verknuepftBez),
                         QStringLiteral("T_dataArtikel._Artikel_Update_Bestelltext()"));
    }
    return kopien;
}
