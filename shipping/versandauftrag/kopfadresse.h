#pragma once
// The customer and delivery address of an order head, as the shipping order
// (VERSANDAUF) and the forwarding-agent order (SPEDAUF) both store it: the
// bound values of a new head and the head read back for the window.
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include "shipping/versandauftrag/versandauftragdaten.h"

namespace versandauftrag_kopf {

// the values :KN … :LPO of the insert of a new head, beside the head's
// other values
inline QVariantMap adressWerte(const TVersandauftragDaten& d, QVariantMap weitere)
{
    weitere.insert(QVariantMap{{QStringLiteral("KN"), d.KundeNummer},
                               {QStringLiteral("KS"), d.KundeSuchname},
                               {QStringLiteral("KNA"), d.KundeName},
                               {QStringLiteral("KB"), d.KundeBezeichnung},
                               {QStringLiteral("KST"), d.KundeStrasse},
                               {QStringLiteral("KPO"), d.KundePlzOrt},
                               {QStringLiteral("KL"), d.KundeLieferant},
                               {QStringLiteral("LA"), d.LieferungAnrede},
                               {QStringLiteral("LN"), d.LieferungName},
                               {QStringLiteral("LB"), d.LieferungBezeichnung},
                               {QStringLiteral("LS"), d.LieferungStrasse},
                               {QStringLiteral("LPO"), d.LieferungPlzOrt}});
    return weitere;
}

// a text field of a head row as the window shows it: "-" when empty
inline QString textOderStrich(const QVariantMap& zeile, const char* feld)
{
    const QString s = zeile.value(QString::fromLatin1(feld)).toString();
    return s.trimmed().isEmpty() ? QStringLiteral("-") : s;
}

// fills the customer, delivery and creation fields of a head from its row
// (KUNDE_*, LIEFERUNG_*, SY_ERSTELLT_AM, SY_ERSTELLT_VON, SY_GELOESCHT)
template <class Kopf>
void adresseLesen(const QVariantMap& z, Kopf& k)
{
    auto t = [&](const char* f) { return textOderStrich(z, f); };
    k.KundeNummer = z.value(QStringLiteral("KUNDE_NUMMER")).toInt();
    k.KundeSuchname = t("KUNDE_SUCHNAME");
    k.KundeName = t("KUNDE_NAME");
    k.KundeBezeichnung = t("KUNDE_BEZEICHNUNG");
    k.KundeStrasse = t("KUNDE_STRASSE");
    k.KundePlzOrt = t("KUNDE_PLZ_ORT");
    k.KundeLieferant = t("KUNDE_LIEFERANT");
    k.LieferungAnrede = t("LIEFERUNG_ANREDE");
    k.LieferungName = t("LIEFERUNG_NAME");
    k.LieferungBezeichnung = t("LIEFERUNG_BEZEICHNUNG");
    k.LieferungStrasse = t("LIEFERUNG_STRASSE");
    k.LieferungPlzOrt = t("LIEFERUNG_PLZ_ORT");
    const QDateTime am = z.value(QStringLiteral("SY_ERSTELLT_AM")).toDateTime();
    k.ErstelltAm = am.isValid() ? am.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-");
    k.ErstelltVon = t("SY_ERSTELLT_VON");
    k.Geloescht = z.value(QStringLiteral("SY_GELOESCHT")).toString().trimmed() == QLatin1String("J");
}

} // namespace versandauftrag_kopf
