/*
 * Inserts a new customer row with its defaults, and checks or builds the texts the customer form
 * works with. The functions keep no state of their own; _Kunde_Anlegen runs on the transaction the
 * caller passes and needs the settings object behind _dataGlobal. Checks answer with a TErgebnis,
 * so a refusal comes back as a value whose text the caller can show. Both address functions reach
 * the desktop launcher only after their own tests have passed, and what the launcher answers
 * decides between done and Abgebrochen.
 */
#include "partners/kunden/kundenstamm.h"

#include <QDateTime>
#include <QUrl>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"
#include "platform/win/shell.h"

using namespace datenzugriff;

namespace kundenstamm {

TErgebnis<> _Kunde_Anlegen(mv::db::Transaction* Transaktion, int Nr, const QString& Art)
{
    if (Nr <= 0 || !_dataGlobal)
        return TErgebnis<>::Abgebrochen();
    const int dmsGruppe = _dataGlobal->_Get_DMS_GruppenNummer();
    return _Transaktion_Ausfuehren(
        gebunden(Transaktion), QStringLiteral("Fehler beim Anlegen des Kunden."), [&] {
            // KUNDENNR is bound as text, 10002 as "10002". DATUM_ERFASST gets midnight as its
            // time, so it stands for the day alone. SUCHNAME, NAME and the address columns are not
            // listed here and have to be filled by a later save.
            ausfuehren(Transaktion,
                       QStringLiteral(
                           "insert into KUNDEN (KUNDENNR, LAND, SPRACHE, WAEHRUNGNR, DATUM_ERFASST, USER_ID, "
                           "HINWEISFENSTER, ART, VERSANDTERMIN, RECHNUNG_EMAIL_ADRESSE, KUNDE_WEIHNACHTSGESCHENK, "
                           "KUNDE_WEIHNACHTSKARTE, REKLAMATION_BERECHNEN, DIVERSER_KUNDE, LIEFERSPERRE, AUFTRAGSSPERRE, "
                           "KOMPLETTLIEFERUNG, RECHNUNG_EMAIL, KONSIGNATIONSKUNDE, DMS_GRUPPE_NR, AKTIV) "
                           "values (:KUNDENNR, :LAND, :SPRACHE, :WAEHRUNGNR, :DATUM_ERFASST, :USER_ID, 'J', :ART, '', '', "
                           "'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', :DMS_GRUPPE_NR, 'J')"),
                       {{QStringLiteral("KUNDENNR"), QString::number(Nr)},
                        {QStringLiteral("LAND"), _dataGlobal->DEFLAND},
                        {QStringLiteral("SPRACHE"), _dataGlobal->DEFSPRACHE},
                        {QStringLiteral("WAEHRUNGNR"), _dataGlobal->DEFWAEHRUNGNR},
                        {QStringLiteral("DATUM_ERFASST"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                        {QStringLiteral("USER_ID"), Aktuelle_Benutzernummer},
                        {QStringLiteral("ART"), Art},
                        {QStringLiteral("DMS_GRUPPE_NR"), dmsGruppe}});
        });
}

namespace {
// the desktop took the address, or it did not (it tells the user itself)
TErgebnis<> geoeffnet(bool Ja)
{
    return Ja ? TErgebnis<>() : TErgebnis<>::Abgebrochen();
}
} // namespace

TErgebnis<> _EMail_Oeffnen(const QString& Adresse)
{
    const QString a = Adresse.trimmed();
    if (a.isEmpty() || !a.contains(QLatin1Char('@')))
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Die angegebene E-Mail-Adresse ist ungültig.\r\nBitte prüfen Sie Ihre Angaben."));
    return geoeffnet(mv::win::shellLauncher().openUrl(QUrl(QStringLiteral("mailto:") + a)));
}

TErgebnis<> _Webadresse_Oeffnen(const QString& Adresse)
{
    const QString a = Adresse.trimmed();
    if (a.isEmpty())
        return TErgebnis<>::Abgebrochen();
    QUrl url = QUrl::fromUserInput(a);
    // fromUserInput guesses: an absolute path, for example, becomes a file URL. An entry without a
    // colon is therefore built anew as http, so that a bare host name is a web address whatever Qt
    // made of it.
    if (!a.contains(QStringLiteral("://")) && !a.contains(QLatin1Char(':')))
        url = QUrl(QStringLiteral("http://") + a);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (schema != QLatin1String("http") && schema != QLatin1String("https")))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die angegebene Internetadresse \"") + a
                                      + QStringLiteral("\" kann nicht geöffnet werden.\r\nEs werden nur Adressen mit "
                                                       "http:// oder https:// geöffnet."));
    return geoeffnet(mv::win::shellLauncher().openUrl(url));
}

TErgebnis<> _Debitornummer_Pruefen(const QString& DebitorNr)
{
    // Characters are counted, not digits, after blanks at both ends are cut: "1234" is refused, "
    // 12345 " and "12A45" pass.
    const QString d = DebitorNr.trimmed();
    if (d.isEmpty() || d.size() == 5)
        return {};
    return TErgebnis<>::Abgelehnt(QStringLiteral("Achtung, die Debitornummer sollte 5-stellig sein."));
}

QString _Adresse_Text(const QString& Name, const QString& Bezeichnung, const QString& Strasse, const QString& Plz,
                      const QString& Ort)
{
    // Without a Bezeichnung its line is left out, giving "Alpha GmbH", "Hafenweg 9", "89079 Ulm"
    // on three lines; an empty Strasse still keeps its line.
    QString t = Name;
    if (!Bezeichnung.isEmpty())
        t += QLatin1Char('\n') + Bezeichnung;
    t += QLatin1Char('\n') + Strasse + QLatin1Char('\n') + Plz + QLatin1Char(' ') + Ort;
    return t;
}

QString _Fenstertitel(const QString& Art, const QString& Suchname)
{
    return (Art.trimmed().isEmpty() ? QStringLiteral("Kunde") : Art.trimmed()) + QStringLiteral(": ") + Suchname;
}

} // namespace kundenstamm
