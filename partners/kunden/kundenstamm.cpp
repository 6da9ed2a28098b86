#include "partners/kunden/kundenstamm.h"

#include <QDateTime>
#include <QUrl>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/win/shell.h"

using namespace datenzugriff;

namespace kundenstamm {

bool _Kunde_Anlegen(mv::db::Transaction* Transaktion, int Nr, const QString& Art)
{
    if (Nr <= 0 || !_dataGlobal)
        return false;
    const int dmsGruppe = _dataGlobal->_Get_DMS_GruppenNummer();
    return _In_Transaktion(
        gebunden(Transaktion), QStringLiteral("TFKunden._Kunde_Anlegen"),
        QStringLiteral("Fehler beim Anlegen des Kunden."), [&] {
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

bool _EMail_Oeffnen(const QString& Adresse)
{
    const QString a = Adresse.trimmed();
    if (a.isEmpty() || !a.contains(QLatin1Char('@'))) {
        mv::vcl::messageDlg(QStringLiteral("Die angegebene E-Mail-Adresse ist ungültig.\r\nBitte prüfen Sie Ihre Angaben."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    return mv::win::shellLauncher().openUrl(QUrl(QStringLiteral("mailto:") + a));
}

bool _Webadresse_Oeffnen(const QString& Adresse)
{
    const QString a = Adresse.trimmed();
    if (a.isEmpty())
        return false;
    QUrl url = QUrl::fromUserInput(a);
    if (!a.contains(QStringLiteral("://")) && !a.contains(QLatin1Char(':')))
        url = QUrl(QStringLiteral("http://") + a);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (schema != QLatin1String("http") && schema != QLatin1String("https"))) {
        mv::vcl::messageDlg(QStringLiteral("Die angegebene Internetadresse \"") + a
                                + QStringLiteral("\" kann nicht geöffnet werden.\r\nEs werden nur Adressen mit http:// "
                                                 "oder https:// geöffnet."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    return mv::win::shellLauncher().openUrl(url);
}

bool _Debitornummer_Pruefen(const QString& DebitorNr)
{
    const QString d = DebitorNr.trimmed();
    if (d.isEmpty() || d.size() == 5)
        return true;
    mv::vcl::messageDlg(QStringLiteral("Achtung, die Debitornummer sollte 5-stellig sein."), mv::vcl::MsgType::Information,
                        mv::vcl::mbOK);
    return false;
}

QString _Adresse_Text(const QString& Name, const QString& Bezeichnung, const QString& Strasse, const QString& Plz,
                      const QString& Ort)
{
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
