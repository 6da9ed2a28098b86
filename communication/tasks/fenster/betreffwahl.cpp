/*
 * Lets the user pick the object a task's subject refers to and returns its number as text. The
 * kind selects the list: 1, 10 and 12 have selection functions of their own, the others are looked
 * up in a table of list classes. The result is empty for an empty kind, after the message for a
 * kind that is no number, and when one of the three functions reports no choice.
 */
#include "communication/tasks/fenster/betreffwahl.h"

#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/messages.h"

QString _Get_BetreffText(const QString& BetreffKz, QWidget* Owner)
{
    if (BetreffKz.trimmed().isEmpty())
        return {};
    bool zahl = false;
    const int kz = BetreffKz.trimmed().toInt(&zahl);
    if (!zahl) {
        mv::vcl::messageDlgCaption(QStringLiteral("_dataAufg._Get_BetreffText"),
                                   QStringLiteral("Fehler beim Ermitteln von Betreff!"), mv::vcl::MsgType::Error,
                                   mv::vcl::mbOK);
        return {};
    }
    switch (kz) {
    case 1: {
        int nr = 0;
        return _Auftragsliste_Auswahl(nr, 0) ? QString::number(nr) : QString();
    }
    case 10: {
        QString nr;
        return _Artikelliste_Auswahl(nr) ? nr.trimmed() : QString();
    }
    case 12: {
        int nr = 0;
        return _Materialliste_Auswahl(nr) ? QString::number(nr) : QString();
    }
    default:
        break;
    }
    // the lists of the other kinds hand their pick over by number
    static const struct {
        int kz;
        const char* klasse;
    } listen[] = {{2, "TFAngebotListe"}, {3, "TFBestLst"}, {5, "TFRechList"}, {6, "TFLieferscheinListe"},
                  {11, "TFKundenAnfrage"}};
    // A kind in neither the switch nor the table, such as 7, yields an empty text without a
    // message.
    for (const auto& l : listen)
        if (l.kz == kz)
            return _Bereichsliste_Nummer_Waehlen(QLatin1String(l.klasse), Owner);
    return {};
}
