// The document archive, side bar and scan companion reached by name.
#include "quotations/angebot/archivwege.h"

#include <QStringList>
#include <QWidget>

#include "core/main/formularregister.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "quotations/angebot/dataangebot.h"

namespace archivwege {

namespace {

void nichtVerfuegbar(const QString& Klasse)
{
    mv::vcl::messageDlgCaption(Klasse, Noch_Nicht_Verfuegbar, mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

} // namespace

QObject* modul(const QString& Name)
{
    if (QObject* m = Formularregister().modul(Name))
        return m;
    return Formularregister().modulVorhanden(Name) ? Formularregister().modulErzeugen(Name, nullptr) : nullptr;
}

bool vorgaengeAnzeigen(const QString& Belegart, const QString& BelegNr)
{
    QObject* dms = modul(QStringLiteral("TDM_DMS"));
    if (!dms) {
        nichtVerfuegbar(QStringLiteral("TDM_DMS"));
        return false;
    }
    return _Modul_Aufrufen(dms, "_DMS_Vorgaenge_Anzeigen", Q_ARG(QString, Belegart), Q_ARG(QString, BelegNr),
                           Q_ARG(int, 1));
}

QObject* seitenleisteErzeugen(QWidget* Fenster)
{
    const QString klasse = QStringLiteral("Tqv_ExtendedSideBar");
    if (!Formularregister().vorhanden(klasse))
        return nullptr;
    mv::vcl::Form* leiste = Formularregister().erzeugen(klasse, Fenster);
    if (leiste)
        leiste->setProperty("OwnerForm", QVariant::fromValue<QObject*>(Fenster));
    return leiste;
}

void seitenleisteAktualisieren(QObject* Seitenleiste, const QString& Satz, int Gruppe, const QString& GruppenText)
{
    if (!Seitenleiste)
        return;
    _Modul_Aufrufen(Seitenleiste, "_DokuAblage_Aktualisieren", Q_ARG(QString, Satz), Q_ARG(int, 0));
    // group, no case, no view column, no change index, the record key and the group text, as
    // the article form passes them
    _Modul_Aufrufen(Seitenleiste, "_DMS_Aktualisieren", Q_ARG(int, Gruppe), Q_ARG(int, -1), Q_ARG(int, 0),
                    Q_ARG(QString, QString()), Q_ARG(QString, Satz), Q_ARG(QString, GruppenText));
}

bool scanUebergabe(int Gruppe, const QString& Datum, const QString& BelegNr, const QString& GruppenText,
                   const QList<TScanIndexZeile>& Zeilen)
{
    QObject* leiste = modul(QStringLiteral("TDM_ExtendedSideBar"));
    if (!leiste) {
        nichtVerfuegbar(QStringLiteral("TDM_ExtendedSideBar"));
        return false;
    }
    if (!_Modul_Aufrufen(leiste, "_ScanSnap_Uebergabe_Oeffnen", Q_ARG(int, Gruppe), Q_ARG(QString, Datum),
                         Q_ARG(QString, BelegNr), Q_ARG(QString, GruppenText)))
        return false;
    mv::vcl::Form* fenster = Formularregister().letzteInstanz(QStringLiteral("TFDokIndex_ScanSnap"));
    if (!fenster)
        return false;
    for (const TScanIndexZeile& z : Zeilen) {
        QStringList namen, werte;
        for (const auto& [name, wert] : z.Paare) {
            namen << name;
            werte << wert;
        }
        _Modul_Aufrufen(fenster, "_Indexdaten_Hinzufuegen", Q_ARG(QString, z.Art), Q_ARG(bool, z.Vorgewaehlt),
                        Q_ARG(bool, z.NurLesen), Q_ARG(int, z.Position), Q_ARG(QString, z.Name),
                        Q_ARG(QStringList, namen), Q_ARG(QStringList, werte));
    }
    fenster->show();
    return true;
}

void nachAblage(const QString& Ticket, const QString& Datei, int Klasse, const QString& Satz, int Gruppe,
                const QString& Felder, const QString& Werte)
{
    QObject* dms = modul(QStringLiteral("TDM_DMS"));
    if (!dms)
        return;
    _Modul_Aufrufen(dms, "_RPD_AfterDokToDMS", Q_ARG(QString, Ticket), Q_ARG(QString, Datei), Q_ARG(int, Klasse),
                    Q_ARG(QString, Satz), Q_ARG(int, -1), Q_ARG(int, Gruppe), Q_ARG(QString, QString()),
                    Q_ARG(QString, Felder), Q_ARG(QString, Werte));
}

} // namespace archivwege
