#include "shipping/paletten/palettenkonto.h"

#include <QDateTime>
#include <QStringList>

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "stock/daten/palettenbuchung.h"

using namespace datenzugriff;

namespace palettenkonto {

namespace {

void information(const QString& text)
{
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

} // namespace

TAbfrage _Buchungen(const TFilter& f)
{
    TAbfrage a;
    QStringList z{QStringLiteral("select * from PALETTENKONTO "), QStringLiteral("where NUMMER>0 ")};
    const auto bedingung = [&](const QString& text, const QString& name, const QVariant& wert) {
        z << text;
        a.Werte.insert(name, wert);
    };
    if (f.Palettenart > 0)
        bedingung(QStringLiteral("and PALETTEN_ART=:ART "), QStringLiteral("ART"), f.Palettenart);
    if (f.Spedition > 0)
        bedingung(QStringLiteral("and SPEDITION=:SPED "), QStringLiteral("SPED"), f.Spedition);
    if (f.Kunde > 0)
        bedingung(QStringLiteral("and KUNDE=:KUNDE "), QStringLiteral("KUNDE"), f.Kunde);
    if (f.Von.isValid())
        bedingung(QStringLiteral("and DATUM>=:VON "), QStringLiteral("VON"), QDateTime(f.Von, QTime(0, 0)));
    if (f.Bis.isValid())
        bedingung(QStringLiteral("and DATUM<=:BIS "), QStringLiteral("BIS"), QDateTime(f.Bis, QTime(23, 59, 59, 999)));
    if (!f.Lieferant.trimmed().isEmpty())
        bedingung(QStringLiteral("and LIEFERANT=:LIEF "), QStringLiteral("LIEF"), f.Lieferant.trimmed());
    switch (f.Partner) {
    case Partnerart::AlleKunden:
        z << QStringLiteral("and KUNDE>0 ");
        break;
    case Partnerart::AlleLieferanten:
        z << QStringLiteral("and LIEFERANT<>'0'");
        break;
    case Partnerart::AlleSpeditionen:
        z << QStringLiteral("and SPEDITION>0 ");
        break;
    case Partnerart::Alle:
        break;
    }
    z << QStringLiteral("order by DATUM desc, NUMMER desc ");
    a.Sql = z.join(QStringLiteral("\r\n"));
    return a;
}

TAbfrage _Salden(const TFilter& f)
{
    TAbfrage a;
    QStringList z{QStringLiteral("select * from Paletten_Saldo ")};
    const auto bedingung = [&](const QString& text) {
        z << (z.size() == 1 ? QStringLiteral("where") : QStringLiteral("and")) + text;
    };
    if (f.Spedition > 0) {
        bedingung(QStringLiteral(" rSpedition=:SPED "));
        a.Werte.insert(QStringLiteral("SPED"), f.Spedition);
    }
    if (f.Kunde > 0) {
        bedingung(QStringLiteral(" rKunde=:KUNDE "));
        a.Werte.insert(QStringLiteral("KUNDE"), f.Kunde);
    }
    if (!f.Lieferant.trimmed().isEmpty()) {
        bedingung(QStringLiteral(" rLieferant=:LIEF "));
        a.Werte.insert(QStringLiteral("LIEF"), f.Lieferant.trimmed());
    }
    if (f.Palettenart > 0) {
        bedingung(QStringLiteral(" rPaletten_art=:ART "));
        a.Werte.insert(QStringLiteral("ART"), f.Palettenart);
    }
    if (f.Partner == Partnerart::AlleKunden)
        bedingung(QStringLiteral(" rKunde>0 "));
    else if (f.Partner == Partnerart::AlleLieferanten)
        bedingung(QStringLiteral(" rLieferant<>'0'"));
    else if (f.Partner == Partnerart::AlleSpeditionen)
        bedingung(QStringLiteral(" rSpedition>0 "));
    if (f.NurSalden)
        bedingung(QStringLiteral(" rBestand<>0 "));
    a.Sql = z.join(QStringLiteral("\r\n"));
    return a;
}

int _Verbuchen(mv::db::Transaction* t, const TBuchung& b)
{
    if (b.Spedition <= 0 && b.Kunde <= 0 && b.Lieferant.trimmed().isEmpty()) {
        information(QStringLiteral("Bitte Spedition oder Kunde oder Lieferant angeben."));
        return 0;
    }
    if (b.Palettenart <= 0) {
        information(QStringLiteral("Die Angabe der Palettenart fehlt."));
        return 0;
    }
    bool ok = false;
    const int anzahl = b.Anzahl.trimmed().toInt(&ok);
    if (!ok) {
        information(QStringLiteral("Die Angabe der Anzahl ist falsch."));
        return 0;
    }
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    // one partner: an agent, or a customer (kind "K"), or a supplier (kind "L")
    palettenbuchung::TPalettenkontoZeile z;
    z.Datum = b.Datum.isValid() ? b.Datum : QDate::currentDate();
    z.Anzahl = anzahl;
    z.Palettenart = b.Palettenart;
    z.Bemerkung = b.Bemerkung;
    if (b.Spedition > 0) {
        z.Spedition = b.Spedition;
    } else if (b.Kunde > 0) {
        z.Kunde = b.Kunde;
        z.LieferscheinArt = QStringLiteral("K");
    } else {
        const QString lieferant = b.Lieferant.trimmed();
        z.LieferscheinArt = QStringLiteral("L");
        if (!lieferant.isEmpty())
            z.Lieferant = lieferant;
    }
    const int nummer = palettenbuchung::_Palettenkonto_Buchen(t, z);
    ta.festschreiben();
    return nummer;
}

bool _Schuldner_Pruefen(int KundenNr, int SpeditionNr)
{
    if (KundenNr >= 1 || SpeditionNr > 0)
        return true;
    mv::vcl::messageDlg(QStringLiteral("Palettenbuchungen sind nur mit Angabe der Spedition oder Kundenzuordnung möglich."),
                        mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    return false;
}

int _Lieferschein_Buchen(mv::db::Transaction* t, int LieferscheinNr, int KundenNr, int SpeditionNr, int Anzahl,
                         int Palettenart, const QString& Bemerkung)
{
    if (!_Schuldner_Pruefen(KundenNr, SpeditionNr))
        return 0;
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    palettenbuchung::TPalettenkontoZeile z;
    z.Datum = QDate::currentDate();
    z.LieferscheinNr = LieferscheinNr;
    z.LieferscheinArt = QStringLiteral("K");
    z.Anzahl = Anzahl;
    if (Palettenart > 0)
        z.Palettenart = Palettenart;
    z.Kunde = SpeditionNr > 0 ? 0 : KundenNr;
    z.Spedition = SpeditionNr > 0 ? SpeditionNr : 0;
    z.Lieferant = QStringLiteral("0");
    z.Bemerkung = Bemerkung;
    const int nummer = palettenbuchung::_Palettenkonto_Buchen(t, z);
    ta.festschreiben();
    return nummer;
}

QString _Bemerkung_Vorgabe(const QString& Anzahl, const QString& Anmeldename, const QString& Bemerkung)
{
    bool ok = false;
    const int n = Anzahl.trimmed().toInt(&ok);
    if (!ok || n == 0)
        return Bemerkung;
    return (n > 0 ? QStringLiteral("Zugang ") : QStringLiteral("Abgang ")) + Anmeldename;
}

bool _Palettenart_Loeschen(mv::db::Transaction* t, int Nummer)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    const int n = wert(t,
                       QStringLiteral("select count(pk.NUMMER) as ANZAHL from PALETTENKONTO pk where "
                                      "(pk.PALETTEN_ART = :iPalettenArtNr)"),
                       {{QStringLiteral("iPalettenArtNr"), Nummer}})
                      .toInt();
    if (n > 0) {
        ta.festschreiben();
        information(QStringLiteral("Löschen nicht möglich:\r\nDie Palettenart wird bereits im Palettenkonto verwendet."));
        return false;
    }
    if (mv::vcl::messageDlg(QStringLiteral("Soll die gewählte Palettenart gelöscht werden?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes) {
        ta.festschreiben();
        return false;
    }
    ausfuehren(t, QStringLiteral("delete from PALETTENART where NUMMER = :OLD_NUMMER"),
               {{QStringLiteral("OLD_NUMMER"), Nummer}});
    ta.festschreiben();
    return true;
}

} // namespace palettenkonto
