// T_dataLookUp: single values read through the caches, and the two lookups
// that are not cached.
#include "admin/lookup/datalookup.h"
#include "admin/lookup/intern.h"
#include "components/treelist/qvtreelist.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/memtable/memtable.h"
#include "platform/db/query.h"

using namespace lookup_intern;

QString T_dataLookUp::_Get_Vorgang_Status_ErledigtSetzen(int Status)
{
    Cache& c = m_caches[cVorgangStatus];
    aktualisieren(c);
    if (c.tabelle->active() && c.tabelle->locate(QStringLiteral("NUMMER"), Status))
        return c.tabelle->fieldByName(QStringLiteral("VORGANG_ERLEDIGT_SETZEN")).asString();
    return QStringLiteral("N");
}

void T_dataLookUp::_Get_Mengeneinheit_Text(int Nummer, QString& Text)
{
    Cache& c = m_caches[cMengeneinheiten];
    aktualisieren(c);
    if (c.tabelle->active() && c.tabelle->locate(QStringLiteral("NUMMER"), Nummer))
        Text = c.tabelle->fieldByName(QStringLiteral("MENG_EINH")).asString();
}

void T_dataLookUp::_Get_Lagerort_Text(int& Version, int Nummer, QString& Text)
{
    Cache& c = m_caches[cLagerorte];
    aktualisieren(c);
    if (Version == c.version)
        return;
    const mv::comp::TqvTreeItem* item = c.baum->FindItem(QString::number(Nummer));
    Text = item ? item->Name : QStringLiteral("<Keine Angabe>");
}

bool T_dataLookUp::_Get_Barcode_Zuordnung(const QString& Typ, const QString& Nummer, const QString& Bereich,
                                          TBarcodeZuordnung& Ergebnis)
{
    Ergebnis = TBarcodeZuordnung();
    const QVariantList schluessel{Typ.trimmed().toUpper(), Nummer.trimmed().toUpper(), Bereich.trimmed().toUpper()};
    Cache& c = m_caches[cBarcodeZuordnung];
    aktualisieren(c);
    TqvMemTable* t = c.tabelle;
    if (!t->active()
        || !t->locate(QStringLiteral("KUNDE_LIEFERANT_TYP;KUNDE_LIEFERANT_NR;AUSGABE_BEREICH"), schluessel))
        return false;
    Ergebnis.GeneratorName = t->fieldByName(QStringLiteral("BARCODE_GENERATOR_NAME")).asString();
    Ergebnis.Symbology = t->fieldByName(QStringLiteral("BARCODE_SYMBOLOGY")).asString();
    Ergebnis.SymbologyName = t->fieldByName(QStringLiteral("BARCODE_SYMBOLOGY_NAME")).asString();
    Ergebnis.Hoehe = t->fieldByName(QStringLiteral("BARCODE_HOEHE")).asInteger();
    return true;
}

TErgebnis<QString> T_dataLookUp::_Get_KundLief_Mengeneinheit(const QString& Typ, const QString& Nummer, int MehNr)
{
    if (Typ.trimmed().isEmpty() || Nummer.trimmed().isEmpty())
        return QString();
    mv::db::Query* q = qry_KundLief_Mengeneinheit;
    q->close();
    _dataGlobal->_Dataset_DB_Setzen(q);
    _dataGlobal->_Transaktion_DB_Setzen(ta_Temp);
    TransaktionsWaechter ta(ta_Temp, TransaktionsBeginn::Neu);
    q->paramByName(QStringLiteral("KUNDE_LIEFERANT_TYP")).setAsString(Typ.trimmed().toUpper());
    q->paramByName(QStringLiteral("KUNDE_LIEFERANT_NR")).setAsString(Nummer.trimmed());
    q->paramByName(QStringLiteral("NUMMER_MENG_EINH")).setAsInteger(MehNr);
    const TErgebnis<> geoeffnet = _dataGlobal->_DatasetOpen(
        q, QStringLiteral("Problem beim Ermitteln der kunden- / lieferantenspezifischen Mengeneinheiten."));
    QString text;
    if (geoeffnet) {
        if (!q->eof())
            text = q->fieldByName(QStringLiteral("MENG_EINH")).asString().trimmed();
        q->close();
    }
    ta.festschreiben();
    if (!geoeffnet)
        return geoeffnet;
    return text;
}

TErgebnis<> T_dataLookUp::_Check_EKKonto(const QString& Liste, const QString& Konto)
{
    const QString konto = Konto.trimmed();
    if (konto.isEmpty())
        return {};
    for (const QString& zeile : Liste.split(kCrLf)) {
        if (zeile.trimmed() == konto)
            return {};
    }
    return TErgebnis<>::Rueckfrage(QStringLiteral("Das von Ihnen eingetragene EK-Konto \"") + konto
                                   + QStringLiteral("\" ist nicht gültig. Möchten Sie Ihre Eingabe dennoch übernehmen?"));
}
