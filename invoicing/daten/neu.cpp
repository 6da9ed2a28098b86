// A new invoice head.
#include "admin/texts/textbausteinedm.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "invoicing/daten/datarechnung.h"
#include "invoicing/daten/meldung.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;
using rechnung_intern::melden;

int T_dataRechnung::_Rechnung_Neu(const QString& Art)
{
    static const QStringList arten = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("P"),
                                      QStringLiteral("V"), QStringLiteral("I")};
    if (!arten.contains(Art))
        return -1;
    int nr = -1;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto naechste = prozedur(ta_Exec, QStringLiteral("RECHKOPF_NEXTNUMMER"));
        naechste->execProc();
        nr = naechste->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        ta.festschreiben();
    } catch (const std::exception& e) {
        melden(QStringLiteral("TFRechnung._Rechnung_Neu()"),
               QStringLiteral("Fehler beim Ermitteln einer neuen Satznummer (Rechnungskopf).\r\n") + fehlerText(e), e);
        return -1;
    }
    // texts and the archive group before the head's own transaction
    const QString vorspann = _TextbausteineDM()->_Get_Standard_Textbaustein(3, 1, QString());
    const QString nachspann = _TextbausteineDM()->_Get_Standard_Textbaustein(3, 2, QString());
    const int dmsGruppe = _dataGlobal ? _dataGlobal->_Get_DMS_GruppenNummer() : 0;
    const int waehrung = _dataGlobal ? _dataGlobal->DEFWAEHRUNGNR : 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into Rechkopf (RECHNR, RECHGUTKZ, ERLEDIGT, BEARBEITER, EXPORTIERT, WAEHRUNGNR, "
                                  "STORNO, STORNO_ANWENDER, RECHNUNG_EMAIL, DMS_GRUPPE_NR, VORSPANN, NACHSPANN, "
                                  "ADRESSE_VERSION) values (:RECHNR, :RECHGUTKZ, :ERLEDIGT, :BEARBEITER, :EXPORTIERT, "
                                  ":WAEHRUNGNR, :STORNO, :STORNO_ANWENDER, :RECHNUNG_EMAIL, :DMS_GRUPPE_NR, :VORSPANN, "
                                  ":NACHSPANN, :ADRESSE_VERSION)"),
                   {{QStringLiteral("RECHNR"), nr},
                    {QStringLiteral("RECHGUTKZ"), Art},
                    {QStringLiteral("ERLEDIGT"), Art == QLatin1String("P") ? QStringLiteral("J") : QStringLiteral("N")},
                    {QStringLiteral("BEARBEITER"), Anmeldename.left(20)},
                    {QStringLiteral("EXPORTIERT"), QStringLiteral("N")},
                    {QStringLiteral("WAEHRUNGNR"), waehrung > 0 ? QVariant(waehrung) : QVariant()},
                    {QStringLiteral("STORNO"), QStringLiteral("N")},
                    {QStringLiteral("STORNO_ANWENDER"), QString()},
                    {QStringLiteral("RECHNUNG_EMAIL"), QStringLiteral("N")},
                    {QStringLiteral("DMS_GRUPPE_NR"), dmsGruppe > 0 ? QVariant(dmsGruppe) : QVariant()},
                    {QStringLiteral("VORSPANN"), vorspann.isEmpty() ? QVariant() : QVariant(vorspann)},
                    {QStringLiteral("NACHSPANN"), nachspann.isEmpty() ? QVariant() : QVariant(nachspann)},
                    {QStringLiteral("ADRESSE_VERSION"), 1}});
        ta.festschreiben();
        return nr;
    } catch (const std::exception& e) {
        melden(QStringLiteral("TFRechnung._Rechnung_Neu()"),
               QStringLiteral("Problem bei Vergabe der neuen Rechnungsnummer\r\nBitte versuchen Sie es erneut."), e);
        return -1;
    }
}
