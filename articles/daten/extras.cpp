// The article service: work-plan template, certificate links and the
// customer articles by ident number.
#include <optional>

#include "articles/daten/dataartikel.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

using namespace datenzugriff;

void T_dataArtikel::_Arbeitsplan_Vorlage_Uebernehmen(const QString& ArtikelNr, mv::db::DataSet* Ziel)
{
    if (ArtikelNr.trimmed().isEmpty() || !Ziel)
        return;
    const bool programm = _dataGlobal->VkArtikel_ProgWerkzeug_Kopieren.trimmed().isEmpty()
                          || _dataGlobal->VkArtikel_ProgWerkzeug_Kopieren.trimmed().toUpper() == QLatin1String("J");
    Ziel->disableControls();
    try {
        Ziel->last();
        TransaktionsWaechter ta(gebunden(ta_Query), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Query, QStringLiteral("select * from ARBEIT_A where ARTIKELNR=:cArtikelNr order by AGPOS"),
                         {{QStringLiteral("cArtikelNr"), ArtikelNr}});
        q->open();
        for (; !q->eof(); q->next()) {
            Ziel->append();
            for (const char* f : {"AGPOS", "ANZAHL", "KOSTST", "ARBGANG", "RZEIT", "EZEIT"})
                Ziel->fieldByName(QLatin1String(f)).setValue(q->fieldByName(QLatin1String(f)).value());
            if (programm)
                Ziel->fieldByName(QStringLiteral("PROGWERKZEUG")).setValue(q->fieldByName(QStringLiteral("PROGWERKZEUG")).value());
            Ziel->post();
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(QStringLiteral("T_dataArtikel._Arbeitsplan_Vorlage_Uebernehmen()"),
                                    QStringLiteral("Problem beim Übernehmen des Arbeitsplans."), fehlerText(e), &e);
    }
    Ziel->enableControls();
}

bool T_dataArtikel::_Zertifikat_Zuordnen(const QString& ArtikelNr, const QString& Bemerkung, int DokumentNr)
{
    try {
        gebunden(ta_Exec);
        TransaktionsWaechter ta(ta_Exec, TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("ZERTIFIKATE_NEXTNUMMER"));
        if (!_dataGlobal->_DatasetExec(p.get(), ta_Exec,
                                       QStringLiteral("Problem beim Ermitteln der nächsten Nummer für Zertifikat.")))
            return false;
        const int nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        if (!_dataGlobal->_DatasetExec(ta_Exec,
                                       QStringLiteral("insert into Zertifikate (NUMMER, ARTIKEL_NUMMER, ZERTIFIKAT_NUMMER, "
                                                      "ZERTIFIKAT_BEMERKUNG) values (:NUMMER, :ARTIKEL, :DOKUMENT, "
                                                      ":BEMERKUNG)"),
                                       QStringLiteral("Problem beim Verbinden von Zertifikat mit Artikel"),
                                       {{QStringLiteral("NUMMER"), nummer},
                                        {QStringLiteral("ARTIKEL"), ArtikelNr},
                                        {QStringLiteral("DOKUMENT"), DokumentNr},
                                        {QStringLiteral("BEMERKUNG"), Bemerkung}}))
            return false;
        ta.festschreiben();
        return true;
    } catch (const std::exception&) {
        mv::vcl::messageDlg(QStringLiteral("Fehler beim Eintragen des Zertifikats."), mv::vcl::MsgType::Error,
                            mv::vcl::mbOK);
        return false;
    }
}

bool T_dataArtikel::_Zertifikat_Loeschen(int Nummer)
{
    try {
        return _dataGlobal->_DatasetExec(nullptr, QStringLiteral("delete from Zertifikate where NUMMER = :NUMMER"),
                                         QStringLiteral("Problem beim Löschen von Zertifikat"),
                                         {{QStringLiteral("NUMMER"), Nummer}});
    } catch (const std::exception&) {
        mv::vcl::messageDlg(QStringLiteral("Fehler beim Entfernen des Zertifikates!"), mv::vcl::MsgType::Error,
                            mv::vcl::mbOK);
        return false;
    }
}

bool T_dataArtikel::_Get_ArtikelKunden_By_IdentNrTeil(const QString& Muster, mv::comp::TwowDBGrid* Grid)
{
    if (!Grid)
        return false;
    std::optional<mv::vcl::WaitCursor> sanduhr(std::in_place);
    Grid->Clear();
    Grid->BeginUpdate();
    mv::db::Transaction t;
    _dataGlobal->_Transaktion_Parameter(&t, QString());
    std::unique_ptr<mv::db::Query> q;
    bool ok = true;
    try {
        gebunden(&t);
        TransaktionsWaechter ta(&t);
        q = abfrage(&t,
                    QStringLiteral("select a.IDENTNR, a.ARTIKELNR, a.ARTIKELBEZ from ARTIKEL a where (a.IDENTNR like "
                                   ":cIdentNrTeil) order by a.NUMMER desc"),
                    {{QStringLiteral("cIdentNrTeil"), Muster}});
        q->open();
        mv::comp::TwowDBGridDataLink& link = Grid->DataLink();
        for (; !q->eof(); q->next()) {
            link.Append();
            link.SetAsString(QStringLiteral("IDENTNR"), q->field(0).asString());
            link.SetAsString(QStringLiteral("ARTIKELNR"), q->field(1).asString());
            link.SetAsString(QStringLiteral("ARTIKELBEZ"), q->field(2).asString());
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        ok = false;
        sanduhr.reset();
        _dataGlobal->_Fehlermeldung_Query(q.get(), QStringLiteral("T_dataArtikel._Get_ArtikelKunden_By_IdentNrTeil()"),
                                          QStringLiteral("Problem beim Ermitteln der Artikel zum Kunden.\r\n") + fehlerText(e),
                                          &e);
    }
    Grid->EndUpdate();
    return ok;
}
