/*
 * Finds the text a new document starts with and moves the flag that marks a standard text.
 * Document kind and text kind are first translated into table, text column and flag column, and an
 * empty name there ends the call before any database access. A read then asks the take-over
 * setting, and only without a "J" does it go to the database. Reads and assignments share one
 * statement and one transaction, bound anew to the connection of _dataGlobal before use.
 */
#include "admin/texts/textbausteinedm.h"

#include <QCoreApplication>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

TTextbausteineDM::TTextbausteineDM(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("TextbausteineDM"));
    IBTa = new mv::db::Transaction(this);
    IBTa->setObjectName(QStringLiteral("IBTa"));
    // Reads see the latest committed version of a row, and a conflict with another transaction's
    // lock fails at once instead of waiting.
    IBTa->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    IBSQL = new mv::db::Statement(this);
    IBSQL->setObjectName(QStringLiteral("IBSQL"));
    IBSQL->setTransaction(IBTa);
    // The first instance becomes the program-wide one; further instances work on their own and do
    // not replace it.
    if (!TextbausteineDM)
        TextbausteineDM = this;
}

TTextbausteineDM::~TTextbausteineDM()
{
    // Only the registered instance clears the pointer, so destroying a second one leaves the first
    // reachable.
    if (TextbausteineDM == this)
        TextbausteineDM = nullptr;
}

// Repeated before each access, so the module follows when _dataGlobal is given another connection
// after construction.
void TTextbausteineDM::binden()
{
    if (!_dataGlobal)
        return;
    _dataGlobal->_Transaktion_DB_Setzen(IBTa);
    _dataGlobal->_IBSQL_DB_Setzen(IBSQL);
}

QString TTextbausteineDM::Flagspalte(int Belegart)
{
    // The position is the document kind: index 3 gives STANDARD_RECHNUNG. Order and upper limit
    // below must change together with the kinds.
    static const char* const spalten[] = {"STANDARD_ANGEBOT",   "STANDARD_AUFTRAG",    "STANDARD_LIEFERSCHEIN",
                                          "STANDARD_RECHNUNG",  "STANDARD_ANFRAGE",    "STANDARD_BESTELLUNG",
                                          "STANDARD_LIEFERSCHEINLIEFERANT"};
    if (Belegart < 0 || Belegart > 6)
        return QString();
    return QLatin1String(spalten[Belegart]);
}

QString TTextbausteineDM::Tabelle(int Textart)
{
    switch (Textart) {
    case 1: return QStringLiteral("VORSPANN");
    case 2: return QStringLiteral("NACHSPAN");
    default: return QString();
    }
}

QString TTextbausteineDM::Textspalte(int Textart)
{
    switch (Textart) {
    case 1: return QStringLiteral("VORSPANNTEXT");
    case 2: return QStringLiteral("NACHSPANNTEXT");
    default: return QString();
    }
}

QString TTextbausteineDM::Uebernahme_Einstellung(int Belegart, int Textart)
{
    // An empty answer never equals "J", so it leads to the standard text.
    if (!_dataGlobal || (Textart != 1 && Textart != 2))
        return QString();
    const T_dataGlobal& g = *_dataGlobal;
    const bool kopf = Textart == 1;
    switch (Belegart) {
    case 1:
        return kopf ? g.Verkauf_UebernahmeVorspann_AngebotNachAuftrag : g.Verkauf_UebernahmeNachspann_AngebotNachAuftrag;
    case 2:
        return kopf ? g.Verkauf_UebernahmeVorspann_AuftragNachLieferschein
                    : g.Verkauf_UebernahmeNachspann_AuftragNachLieferschein;
    case 3:
        return kopf ? g.Verkauf_UebernahmeVorspann_LieferscheinNachRechnung
                    : g.Verkauf_UebernahmeNachspann_LieferscheinNachRechnung;
    // Kind 5 reads the settings ending in _Textbaustein; the members of the same name without that
    // ending have no effect here.
    case 5:
        return kopf ? g.Einkauf_UebernahmeVorspann_AnfrageNachBestellung_Textbaustein
                    : g.Einkauf_UebernahmeNachspann_AnfrageNachBestellung_Textbaustein;
    case 6:
        return kopf ? g.Einkauf_UebernahmeVorspann_BestellungNachLieferschein
                    : g.Einkauf_UebernahmeNachspann_BestellungNachLieferschein;
    default: return QString();
    }
}

TErgebnis<QString> TTextbausteineDM::_Get_Standard_Textbaustein(int Belegart, int Textart, const QString& Text)
{
    const QString tabelle = Tabelle(Textart);
    const QString flag = Flagspalte(Belegart);
    if (tabelle.isEmpty() || flag.isEmpty())
        return QString();
    // Checked before the connection is needed: a text that is taken over costs no read and cannot
    // fail.
    if (Uebernahme_Einstellung(Belegart, Textart).trimmed().toUpper() == QLatin1String("J"))
        return Text;
    if (!_dataGlobal)
        return QString();
    binden();
    QString ergebnis;
    try {
        IBSQL->close();
        // Table and column names cannot be parameters. They come from the fixed lists above, not
        // from the caller's text.
        IBSQL->setSql(QStringLiteral("Select %1 as TEXTBAUSTEIN From %2 \rwhere %3 = 'J' ")
                          .arg(Textspalte(Textart), tabelle, flag));
        TransaktionsWaechter ta(IBTa, TransaktionsBeginn::Neu);
        IBSQL->execQuery();
        // No row leaves the result empty. One row is enough, as _Standardtext_Setzen sets the flag
        // in a single row.
        if (!IBSQL->eof())
            ergebnis = IBSQL->fieldByName(QStringLiteral("TEXTBAUSTEIN")).asString();
        IBSQL->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // The guard `ta` is already destroyed here, since it belongs to the try block.
        IBSQL->close();
        return TErgebnis<>::Fehler(QStringLiteral("Es ist ein Problem beim Laden des Textbausteins aufgetreten."), e);
    }
    return ergebnis;
}

TErgebnis<TVorUndNachspann> TTextbausteineDM::_Get_Standard_Vor_Und_Nachspann(int Belegart, const QString& Vorspann,
                                                                             const QString& Nachspann)
{
    const TErgebnis<QString> kopf = _Get_Standard_Textbaustein(Belegart, 1, Vorspann);
    // A failed header ends the call; the footer is then not asked.
    if (!kopf)
        return kopf;
    const TErgebnis<QString> fuss = _Get_Standard_Textbaustein(Belegart, 2, Nachspann);
    if (!fuss)
        return fuss;
    return TVorUndNachspann{*kopf, *fuss};
}

TErgebnis<> TTextbausteineDM::_Standardtext_Setzen(int Belegart, int Textart, int Nummer)
{
    const QString tabelle = Tabelle(Textart);
    const QString flag = Flagspalte(Belegart);
    if (tabelle.isEmpty() || flag.isEmpty() || !_dataGlobal)
        return TErgebnis<>::Abgebrochen();
    binden();
    // clearing and setting the flag commit together: a failure leaves the
    // former standard text in place
    return _Transaktion_Ausfuehren(
        IBTa, QStringLiteral("Problem beim Zuweisen des Textbausteins.\r"),
        [&] {
            IBSQL->close();
            IBSQL->setSql(QStringLiteral("Update %1 \rSet %2 = 'N'").arg(tabelle, flag));
            IBSQL->execQuery();
            IBSQL->close();
            // With 0, as "Löschen" passes it, the work ends after clearing and the kind has no
            // standard text.
            if (Nummer > 0) {
                IBSQL->setSql(QStringLiteral("Update %1 \rSet %2 = 'J'\rWhere NUMMER = :Nummer").arg(tabelle, flag));
                IBSQL->paramByName(QStringLiteral("Nummer")).setAsInteger(Nummer);
                IBSQL->execQuery();
                IBSQL->close();
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

TTextbausteineDM* _TextbausteineDM()
{
    // The result of new is not kept, because the constructor enters itself in TextbausteineDM; the
    // application object owns and deletes it.
    if (!TextbausteineDM)
        new TTextbausteineDM(QCoreApplication::instance());
    return TextbausteineDM;
}
