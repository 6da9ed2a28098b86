// The print history and the automatic notices of the program-wide data
// module (members of T_dataGlobal declared in core/data/dataglobal_dienste.inc).
#include <QHash>

#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/notices/autohinweis.h"
#include "core/notices/ravedokument_historie.h"
#include "platform/db/query.h"
#include "platform/vcl/screen.h"

namespace {

// Selects which list of flag columns a document kind is looked up in.
enum class Familie { Lieferant, Kunde, Artikel, Auftrag };

// the document kinds of each family: a key is the name of the flag column
const QStringList& belegarten(Familie f)
{
    // The spelling here is what goes into the SQL text; artZeile upper-cases it only for the
    // comparison. Each list is built once, on the first call.
    static const QStringList lief = {QStringLiteral("LiefAnfrage"), QStringLiteral("LiefBest"),
                                     QStringLiteral("LiefWE"), QStringLiteral("LiefLief"), QStringLiteral("LiefRECH")};
    static const QStringList kd = {QStringLiteral("KDANFRAGE"), QStringLiteral("KDVORKALK"), QStringLiteral("KDANG"),
                                   QStringLiteral("KDAUFTR"),   QStringLiteral("KDLIEF"),    QStringLiteral("KDRECH")};
    static const QStringList art = {QStringLiteral("ARTBEST"),   QStringLiteral("ARTWE"),   QStringLiteral("ARTANFRAGE"),
                                    QStringLiteral("ARTVORKALK"), QStringLiteral("ARTANG"), QStringLiteral("ARTAUFTR"),
                                    QStringLiteral("ARTLIEF"),   QStringLiteral("ARTRECH")};
    static const QStringList auftr = {QStringLiteral("AUFTRANFRAGE"), QStringLiteral("AUFTRBEST"),
                                      QStringLiteral("AUFTRLIEF"),    QStringLiteral("AUFTRWE"),
                                      QStringLiteral("AUFTRRECH"),    QStringLiteral("AUFTRLIEFLIEF")};
    switch (f) {
    case Familie::Lieferant:
        return lief;
    case Familie::Kunde:
        return kd;
    case Familie::Artikel:
        return art;
    case Familie::Auftrag:
    default:
        return auftr;
    }
}

// "and <column> = "J"" for a known key; empty for any other key
QString artZeile(Familie f, const QString& schluessel)
{
    // Only the column name is upper-cased, so the key must arrive trimmed and in upper case. The
    // condition is built from the listed name and never from the key: "LIEFBEST" with
    // Familie::Lieferant gives and LiefBest = "J".
    for (const QString& spalte : belegarten(f)) {
        if (spalte.toUpper() == schluessel)
            return QStringLiteral("and ") + spalte + QStringLiteral(" = \"J\"");
    }
    // An unknown key is no error: the caller leaves the condition out and so finds the notices of
    // every document kind.
    return {};
}

} // namespace

void T_dataGlobal::_Druck_Historie_Anzeigen(int FormularNr, const QString& SatzID)
{
    auto* f = mv::vcl::createForm<TFRaveDokument_Historie>(nullptr);
    // Both values have to be set before showModal, which returns only when the window is closed.
    f->FormularNr = FormularNr;
    f->SatzID = SatzID;
    f->showModal();
    if (!f->isReleased())
        f->free();
}

namespace {

// What differs between the four checks. They fill it by position, and several neighbouring members
// are strings, so swapping two of them would still compile.
struct HinweisAbfrage {
    Familie familie;
    QString routine;        // error report label
    QString meldung;        // _DatasetOpen message (empty: opened directly)
    QString detail;
    QString whereZeile;     // with its bound parameter
    // Name of the placeholder in whereZeile without its colon: "LIEFNR" for ":LIEFNR".
    QString parameter;
    QVariant wert;
    QString titel;
};

// Runs the query for one number and shows its notices one after another, each in its own modal
// window. Returns true as soon as at least one notice was found, whether or not its document was
// opened. hinweisAbfrage must have run before, because g.qryAutoHinweis is used without a null
// check.
bool hinweiseZeigen(T_dataGlobal& g, const HinweisAbfrage& a, const QString& Belegart)
{
    bool ergebnis = false;
    mv::db::Query* q = g.qryAutoHinweis;
    try {
        // Makes the lookup independent of case and outer blanks: " LiefBest " becomes "LIEFBEST".
        const QString schluessel = Belegart.trimmed().toUpper();
        q->close();
        QString sql = QStringLiteral("Select * from AutoHinweise\n") + a.whereZeile;
        const QString art = artZeile(a.familie, schluessel);
        if (!art.isEmpty())
            sql += QLatin1Char('\n') + art;
        // For supplier 7 and "LiefBest" the lines are now the select, where LiefNr = :LIEFNR, and
        // LiefBest = "J", and order by Bez. The number itself is bound below and is not part of
        // the text.
        sql += QStringLiteral("\norder by Bez");
        // set in one step: the same text again keeps the prepared statement
        q->setSql(T_dataGlobal::_SQL_Anfuehrungszeichen(sql));
        q->paramByName(a.parameter).setValue(a.wert);
        // Without a message the query is opened directly, and a failure reaches the catch block as
        // an exception. With one, _DatasetOpen returns a result, and a failed result ends the
        // check with false.
        if (a.meldung.isEmpty()) {
            q->open();
        } else if (!_Ergebnis_Zeigen(g._DatasetOpen(q, a.meldung), QStringLiteral("_DatasetOpen"))) {
            return false;
        }
        if (!q->eof()) {
            ergebnis = true;
            while (!q->eof()) {
                // The window reads its row through this same query, so it is created anew for each
                // row. FAutoHinweis is a QPointer and turns null when the window is deleted.
                FAutoHinweis = mv::vcl::createForm<TFAutoHinweis>(mv::vcl::Screen::instance().mainForm());
                FAutoHinweis->setCaption(a.titel);
                FAutoHinweis->Hinweis_Anzeigen();
                FAutoHinweis->showModal();
                // TFAutoHinweis asks to be freed when it closes, so by now it may be gone or
                // already released; only a window that is neither is released here.
                if (FAutoHinweis && !FAutoHinweis->isReleased())
                    FAutoHinweis->release();
                // Moves on only after the modal window has closed, because its document button
                // still reads the current row.
                q->next();
            }
        }
        q->close();
    } catch (const std::exception& e) {
        // Closed here too, since the exception skipped the close above. If it came after the first
        // row was found, ergebnis is already true and is still returned.
        q->close();
        _Ergebnis_Zeigen(TErgebnis<>::Fehler(a.detail, e), a.routine);
    }
    return ergebnis;
}

} // namespace

// Creates the shared query on first use with the data module as its owner, and later calls reuse
// it. Database and transaction are assigned on every call, so the query follows the data module's
// current ones.
static mv::db::Query* hinweisAbfrage(T_dataGlobal& g)
{
    if (!g.qryAutoHinweis) {
        g.qryAutoHinweis = new mv::db::Query(&g);
        g.qryAutoHinweis->setObjectName(QStringLiteral("qryAutoHinweis"));
        g.qryAutoHinweis->setSql(QStringLiteral("Select * from AutoHinweise"));
    }
    g.qryAutoHinweis->setDatabase(g.hauptDatenbank());
    g.qryAutoHinweis->setTransaction(g.hauptTransaktion());
    return g.qryAutoHinweis;
}

bool T_dataGlobal::_Check_AutoHinweis_Lief(int LiefNr, const QString& Belegart)
{
    // numbers of 0 or below name no supplier (and must not show every notice)
    if (LiefNr <= 0)
        return false;
    // Must come first: both hinweiseZeigen and the window take the query from the data module.
    hinweisAbfrage(*this);
    return hinweiseZeigen(*this,
                          {Familie::Lieferant, QStringLiteral("_Check_AutoHinweis_Lief"),
                           QStringLiteral("_Check_AutoHinweis_Lief: Fehler beim Ermitteln der autom. Hinweise."),
                           QStringLiteral("Fehler beim ermitteln der autom. Hinweise."),
                           QStringLiteral("where LiefNr = :LIEFNR"), QStringLiteral("LIEFNR"), LiefNr,
                           QStringLiteral("Automatischer Hinweis für diesen Lieferanten ") + QString::number(LiefNr)},
                          Belegart);
}

bool T_dataGlobal::_Check_AutoHinweis_KD(const QString& KdNr, const QString& Belegart)
{
    // An empty customer number ends the check before any query is created or opened.
    if (KdNr.isEmpty())
        return false;
    hinweisAbfrage(*this);
    return hinweiseZeigen(*this,
                          {Familie::Kunde, QStringLiteral("_Check_AutoHinweis_KD"),
                           QStringLiteral("_Check_AutoHinweis_KD: Fehler beim Ermitteln der autom. Hinweise."),
                           QStringLiteral("Fehler beim ermitteln der autom. Hinweise."),
                           QStringLiteral("where KdNr = cast(:KDNR as varchar(250))"), QStringLiteral("KDNR"), KdNr,
                           QStringLiteral("Automatischer Hinweis für Interessenten/Kunden ") + KdNr},
                          Belegart);
}

bool T_dataGlobal::_Check_AutoHinweis_ART(const QString& ArtikelNr, const QString& Belegart)
{
    // As with customers, an empty key means no check. The article number is text and is bound as
    // such.
    if (ArtikelNr.isEmpty())
        return false;
    hinweisAbfrage(*this);
    return hinweiseZeigen(*this,
                          {Familie::Artikel, QStringLiteral("_Check_AutoHinweis_ART"),
                           QStringLiteral("_Check_AutoHinweis_ART: Fehler beim Ermitteln der autom. Hinweise."),
                           QStringLiteral("Fehler beim Ermitteln der autom. Hinweise."),
                           QStringLiteral("where ArtikelNr = cast(:ARTIKELNR as varchar(250))"), QStringLiteral("ARTIKELNR"), ArtikelNr,
                           QStringLiteral("Automatischer Hinweis für Artikel ") + ArtikelNr},
                          Belegart);
}

bool T_dataGlobal::_Check_AutoHinweis_AUFTR(int AuftrNr, const QString& Belegart)
{
    if (AuftrNr <= 0)
        return false;
    hinweisAbfrage(*this);
    // The empty third value is meldung, so this check opens its query directly, unlike the other
    // three; errors are reported by the catch block under the routine name.
    return hinweiseZeigen(*this,
                          {Familie::Auftrag, QStringLiteral("_Check_AutoHinweis_AUFTR"), QString(),
                           QStringLiteral("Fehler beim ermitteln der autom. Hinweise."),
                           QStringLiteral("where AuftrNr = :AUFTRNR"), QStringLiteral("AUFTRNR"), AuftrNr,
                           QStringLiteral("Automatischer Hinweis für diesen Auftrag ") + QString::number(AuftrNr)},
                          Belegart);
}
