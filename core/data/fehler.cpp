// The recorder of problem reports (tests) and the error log without a window.
#include <QDebug>
#include <QWidget>

#include "core/data/dataglobal.h"
#include "core/data/fehlerprotokoll.h"
#include "core/data/intern.h"
#include "core/globals.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/vcl/components.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"

using namespace dataglobal_intern;


QList<FehlerBericht>& FehlerFensterAufzeichnung::berichte()
{
    // Shared by all recorders, because the factory makes a new one per call and the reports have
    // to outlive it. The list only grows here; a caller can empty it through the reference.
    static QList<FehlerBericht> liste;
    return liste;
}

QStringList& FehlerFensterAufzeichnung::konflikte()
{
    static QStringList liste;
    return liste;
}

FehlerFensterFabrik FehlerFensterAufzeichnung::fabrik()
{
    // A fresh recorder each time, so a value a report does not set stays blank instead of keeping
    // the one of the report before.
    return []() -> std::unique_ptr<FehlerFenster> { return std::make_unique<FehlerFensterAufzeichnung>(); };
}

TErgebnis<> T_dataGlobal::_Fehlerprotokoll_Schreiben(const QString& FormCaption, const QString& FormKlasse,
                                                     const QString& Routine, const QString& Allgemein,
                                                     const QString& Fehlertext, const QString& Querytext,
                                                     const QString& Computerinfos)
{
    // Comes first because _Fehlerprotokoll_Eintragen takes its connection from this transaction's
    // default database and answers with a failure when there is none.
    _Transaktion_DB_Setzen(ta_Exec);
    TFehlerprotokollZeile z;
    z.FormCaption = FormCaption;
    z.FormKlasse = FormKlasse;
    z.Benutzer = Anmeldename;
    z.Zeitpunkt = QDateTime::currentDateTime();
    z.KdNr = INTERNKDNR;
    z.Routine = Routine;
    z.Fehlertext = Fehlertext;
    z.Querytext = Querytext;
    z.Version = Programm_Versionstext;
    z.Fehlerart = QStringLiteral("undefiniert");
    z.Computerinfos = Computerinfos;
    z.Allgemein = Allgemein;
    // Gemailt keeps its default, so the row says "N"; the row's number is dropped in the
    // conversion to TErgebnis<>.
    return _Fehlerprotokoll_Eintragen(ta_Exec, z);
}
