#include "purchasing/bestrech/databestrech.h"

#include <QDate>
#include <QDateTime>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/util/runden.h"
#include "partners/daten/datenzugriff.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

using namespace stammdaten;

namespace {

double r2(double w)
{
    return _Runden_Kaufmaennisch(2, w);
}

} // namespace

T_dataBestRech::T_dataBestRech(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataBestRech"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
}

T_dataBestRech::~T_dataBestRech() = default;

void T_dataBestRech::_Position_Rechnen(TBestRechBetraege& p, bool Bruttomodus, bool SteuerGetippt)
{
    if (p.PREISEINH == 0)
        p.PREISEINH = 1;
    if (!Bruttomodus) {
        double netto = 0;
        if (p.MENGE == 0 || p.EPREIS == 0) {
            // a typed net amount stays
            netto = p.GPREIS;
        } else if (!p.TEILENR.trimmed().isEmpty() && _dataGlobal) {
            netto = _dataGlobal->_Get_BestWert(p.TEILENR, p.KENNZEICHEN, p.MENGE, p.EPREIS, p.PREISEINH, p.RABATTPROZ,
                                               p.MEHNR, p.PREISMENGENEINHEIT);
        } else {
            const double rabatt = r2(p.MENGE * p.EPREIS / 100.0 * p.RABATTPROZ);
            netto = r2(p.EPREIS * p.MENGE - rabatt);
        }
        const double steuer = SteuerGetippt ? p.STEUER : r2(p.STEUERPROZ * netto / 100.0);
        p.GPREIS = netto;
        p.STEUER = steuer;
        p.GPREISBRUTTO = netto + steuer;
        return;
    }
    const double brutto = r2(p.GPREISBRUTTO);
    const double steuer = SteuerGetippt ? p.STEUER : r2(brutto / (p.STEUERPROZ + 100.0) * p.STEUERPROZ);
    p.GPREISBRUTTO = brutto;
    p.STEUER = steuer;
    p.GPREIS = brutto - steuer;
    if (p.MENGE != 0)
        p.EPREIS = p.GPREIS / p.MENGE * p.PREISEINH;
}

bool T_dataBestRech::_RechNr_Vorhanden(const QString& RechNr)
{
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    const int n = wert(ta_Exec, QStringLiteral("select count(*) from BESTRECHKOPF where trim(RECHNR) = :R"),
                       {{QStringLiteral("R"), RechNr.trimmed()}})
                      .toInt();
    ta.festschreiben();
    return n > 0;
}

int T_dataBestRech::_Neue_Rechnung(const QString& RechNr, int LiefNr)
{
    const QString nr = RechNr.trimmed();
    if (nr.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie eine Rechnungsnummer ein."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return -1;
    }
    if (_RechNr_Vorhanden(nr)) {
        mv::vcl::messageDlg(QStringLiteral("Die Rechnungsnummer ") + nr + QStringLiteral(" ist bereits vorhanden."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return -1;
    }
    int nummer = -1;
    const bool ok = _In_Transaktion(
        gebunden(ta_Exec), QStringLiteral("TFBestRech._Neue_Rechnung()"),
        QStringLiteral("Problem beim Anlegen des Rechnungskopfes"),
        [&] {
            auto np = prozedur(ta_Exec, QStringLiteral("BESTRECHKOPF_NEXTNUMMER"));
            np->execProc();
            nummer = np->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into BESTRECHKOPF (NUMMER, RECHNR, LIEFNR, DATUM, BESTELLER, EXPORTIERT, "
                                      "BEZAHLT, WAEHRUNGNR) values (:NUMMER, :RECHNR, :LIEFNR, :DATUM, :BESTELLER, 'N', "
                                      "'N', (select first 1 DEFWAEHRUNGNR from SYSTEM))"),
                       {{QStringLiteral("NUMMER"), nummer},
                        {QStringLiteral("RECHNR"), nr.left(100)},
                        {QStringLiteral("LIEFNR"), LiefNr > 0 ? QVariant(LiefNr) : QVariant()},
                        {QStringLiteral("DATUM"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                        {QStringLiteral("BESTELLER"), Aktueller_Anwendername.left(30)}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    return ok ? nummer : -1;
}

bool T_dataBestRech::_Summen_Aktualisieren(const QString& RechNr)
{
    return _In_Transaktion(
        gebunden(ta_Exec), QStringLiteral("TFBestRech._Summen_Aktualisieren()"),
        QStringLiteral("Problem beim Aktualisieren der Rechnungssummen."),
        [&] {
            ausfuehren(ta_Exec,
                       QStringLiteral("update BESTRECHKOPF k set GPREIS = coalesce((select sum(p.GPREIS) from BESTRECHPOS p "
                                      "where p.RECHNR = k.RECHNR), 0), STEUER = coalesce((select sum(p.STEUER) from "
                                      "BESTRECHPOS p where p.RECHNR = k.RECHNR), 0), GPREISBRUTTO = coalesce((select "
                                      "sum(p.GPREISBRUTTO) from BESTRECHPOS p where p.RECHNR = k.RECHNR), 0) where "
                                      "k.RECHNR = :R"),
                       {{QStringLiteral("R"), RechNr}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}
