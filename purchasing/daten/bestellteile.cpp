// Part data, price and values of a purchase position.
#include "articles/daten/dataartikel.h"
#include "articles/daten/datamaterial.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "purchasing/daten/databestell.h"

using namespace datenzugriff;

bool T_dataBestell::_Teiledaten_Uebernehmen(TBestellposition& p, const QString& Belegart)
{
    const QString kz = p.KENNZEICHEN.trimmed().toUpper();
    std::unique_ptr<mv::db::Query> q;
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    if (kz == QLatin1String("M")) {
        bool ok = false;
        const int nr = p.TEILENR.trimmed().toInt(&ok);
        q = abfrage(ta_Exec,
                    QStringLiteral("select m.MATBEZEICH as TEXT, m.BESTELL_ME, m.MEHNR, m.FAKTOR_BESTME, "
                                   "m.PREISMENGENEINHEIT as PME, cast(null as varchar(20)) as AENDINDEX from MATSTAMM m "
                                   "where m.MATERIALNR = :N"),
                    {{QStringLiteral("N"), ok ? nr : 0}});
    } else {
        q = abfrage(ta_Exec,
                    QStringLiteral("select a.ARTIKELNR, coalesce(nullif(trim(cast(substring(a.BESTELLTEXT from 1 for "
                                   "2000) as varchar(2000))), ''), trim(a.ARTIKELBEZ)) as TEXT, a.BESTELL_ME, a.MEHNR, "
                                   "a.FAKTOR_BESTME, a.BESTELL_ME as PME, a.AENDINDEX from ARTIKEL a where "
                                   "trim(upper(a.ARTIKELNR)) = trim(upper(:N))"),
                    {{QStringLiteral("N"), p.TEILENR}});
    }
    q->open();
    if (q->eof())
        return false;
    p.TEILEBEZ = q->fieldByName(QStringLiteral("TEXT")).asString().trimmed();
    const int bestellMe = q->fieldByName(QStringLiteral("BESTELL_ME")).asInteger();
    p.MEHNR = bestellMe > 0 ? bestellMe : (q->fieldByName(QStringLiteral("MEHNR")).isNull()
                                               ? -1
                                               : q->fieldByName(QStringLiteral("MEHNR")).asInteger());
    const double faktor = q->fieldByName(QStringLiteral("FAKTOR_BESTME")).asDouble();
    p.FAKTOR_BESTME = faktor != 0 ? faktor : 1.0;
    p.PREISMENGENEINHEIT = q->fieldByName(QStringLiteral("PME")).isNull()
                               ? -1
                               : q->fieldByName(QStringLiteral("PME")).asInteger();
    if (kz != QLatin1String("M") && kz != QLatin1String("T")) {
        p.TEILENR = q->fieldByName(QStringLiteral("ARTIKELNR")).asString();
        const QString index = q->fieldByName(QStringLiteral("AENDINDEX")).asString();
        if (!index.trimmed().isEmpty())
            p.AENDERUNGSINDEX = index;
    }
    q->close();
    ta.festschreiben();
    if (kz == QLatin1String("M") && _dataMaterial)
        p.WPZ_STATUS = _dataMaterial->_GetWPZ_Status(p.TEILENR.trimmed().toInt());
    if (kz != QLatin1String("T"))
        _Preis_Und_Wert(p, Belegart);
    return true;
}

void T_dataBestell::_Preis_Und_Wert(TBestellposition& p, const QString& Belegart)
{
    const QString kz = p.KENNZEICHEN.trimmed().toUpper();
    if (Belegart.trimmed().toUpper() == QLatin1String("B") && p.MKABRUF != QLatin1String("J")) {
        QString text;
        double preis = p.EKPREIS, prozent = p.PROZENT, preisEinh = p.PREISEINH;
        bool gefunden = false;
        if (kz == QLatin1String("M")) {
            if (_dataMaterial && _Get_Anzahl_Preissaetze(QStringLiteral("M"), p.TEILENR) > 0) {
                _dataMaterial->_Mat_Get_EKPreis(p.TEILENR.trimmed().toInt(), p.LIEFNR, p.BMENGE, preis, prozent, preisEinh,
                                                text);
                gefunden = true;
            }
        } else if (_dataArtikel && _Get_Anzahl_Preissaetze(QStringLiteral("A"), p.TEILENR) > 0) {
            _dataArtikel->_Art_Get_EKPreis(p.TEILENR, p.LIEFNR, text, preisEinh, prozent, preis, p.BMENGE);
            gefunden = true;
        }
        if (gefunden) {
            p.EKPREIS = preis;
            p.PROZENT = prozent;
            p.PREISEINH = preisEinh != 0 ? preisEinh : 1;
        }
        if (!text.trimmed().isEmpty())
            p.TEILEBEZ = text.trimmed();
    }
    if (_dataGlobal && p.BMENGE > 0) {
        p.GESAMT = _dataGlobal->_Get_BestWert(p.TEILENR, kz, p.BMENGE, p.EKPREIS, p.PREISEINH, p.PROZENT, p.MEHNR,
                                              p.PREISMENGENEINHEIT);
        p.SUMME = p.GESAMT;
    }
}
