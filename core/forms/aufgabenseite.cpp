// Reading and colouring the tasks of a document window.
#include "core/forms/aufgabenseite.h"

#include <QDate>
#include <QDateTime>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/util/colors.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

// Fixes the order and the headings of the columns for every window that shows tasks; Verborgen is
// handed on to the grid builder.
mv::comp::TwowDBGrid* _Aufgaben_Gitter(QWidget* Eltern, const char* Name, mv::db::DataSource* Ds,
                                       const QStringList& Verborgen)
{
    return fensterbau::gitter(Eltern, Name, Ds,
                              {{"ART", QStringLiteral("Art")},
                               {"TERMIN", QStringLiteral("Termin")},
                               {"ABSENDER", QStringLiteral("Absender")},
                               {"EMPFAENGER", QStringLiteral("Empfänger")},
                               {"AUFGABE_KZ", QStringLiteral("Aufgabe")},
                               {"AUFGABE_TEXT", QStringLiteral("Aufgabe-Text")},
                               {"ERLEDIGT", QStringLiteral("Erledigt")},
                               {"ERINNERN", QStringLiteral("Erinnern")},
                               {"GESEHEN", QStringLiteral("Gesehen")},
                               {"EMPFAENGERVERTRETER", QStringLiteral("Empfänger-Vertreter")}},
                              Verborgen);
}

void _Aufgaben_Oeffnen(mv::db::Query* Abfrage, const TBelegAufgabenAbfrage& Aufgaben)
{
    // read afresh: what others committed meanwhile is seen
    transaktionErneuern(Abfrage->transaction());
    // The statement has to be set before its values, because the parameters come from its text,
    // and both before opening.
    Abfrage->setSql(Aufgaben.Sql);
    fensterbau::parameterSetzen(Abfrage, Aufgaben.Werte);
    Abfrage->open();
}

// Colours only the TERMIN cell of each record, addressed by record numbers from 0 to RecordCount()
// - 1.
void _Aufgaben_Termine_Faerben(mv::comp::TwowDBGridDataLink& Link, const QDate& Heute, TTerminVergleich Vergleich,
                               bool OhneTerminFarblos)
{
    const QString feld = QStringLiteral("TERMIN");
    for (int r = 0; r < Link.RecordCount(); ++r) {
        const QDateTime termin = Link.GetAsDateTimeByRecNo(r, feld);
        // With OhneTerminFarblos set, a task without a valid date keeps the colours of the grid;
        // otherwise the invalid date goes to _Aufgabe_Terminfarbe, which then has to supply a
        // colour for it.
        if (OhneTerminFarblos && !termin.isValid())
            continue;
        const QColor farbe = _Aufgabe_Terminfarbe(termin, Heute, Vergleich);
        // The date colour becomes the background, with black text on it.
        Link.SetCellColorsByRecNo(r, feld, mv::comp::FromQColor(farbe),
                                  mv::comp::clBlack, 0);
    }
}

// Only asks and deletes nothing itself; any answer other than Yes counts as a refusal, so the
// caller must delete on true alone.
bool _Aufgabe_Loeschen_Bestaetigt()
{
    return mv::vcl::messageDlg(QStringLiteral("Möchten Sie diese Aufgabe /\r\ndiesen Termin wirklich löschen?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
           == mv::vcl::mrYes;
}
