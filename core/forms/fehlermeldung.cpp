// The problem report of the windows: a routine's failure shown in the
// report window the program installed on the program-wide data module.
#include "core/forms/fehlermeldung.h"

#include <QDebug>
#include <QWidget>

#include "core/data/dataglobal.h"
#include "core/data/fehlerfenster.h"
#include "core/data/intern.h"
#include "core/globals.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/vcl/components.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"

namespace fehlermeldung_intern {

using dataglobal_intern::fehlerText;
using dataglobal_intern::istAbbruch;
using dataglobal_intern::kCrLf;

// The name may be empty when the caller has no object: the text then reads "Query : ", with the
// fixed German sentence on the line below.
QString datenbankAktionText(const QString& name)
{
    return QStringLiteral("Query ") + name + QStringLiteral(": ") + kCrLf
           + QStringLiteral("Fehler beim Ausführen einer Datenbank-Aktion!");
}

// The report goes to the window the program installed (core/forms,
// core/main); without one (a test without a recorder) the report is written
// to the error output only.
void zeigeFehlerFenster(const QString& Routine, const QString& Fehler, const QString& Detail, const std::exception* E,
                        const QString* Query)
{
    // A null E stays null through the cast, so a report without an exception takes the ordinary
    // path.
    const auto* konflikt = dynamic_cast<const mv::db::UpdateConflict*>(E);
    const FehlerFensterFabrik fabrik = _dataGlobal ? _dataGlobal->fehlerFensterFabrik() : FehlerFensterFabrik();
    // A factory can only have come from _dataGlobal, so past this test the data module is known to
    // exist and the uses below need no check of their own.
    if (!fabrik) {
        QString text = konflikt ? konflikt->message() : Fehler;
        if (!konflikt && !Detail.isEmpty())
            text += QLatin1Char('\n') + Detail;
        // For a conflict its own message replaces the given text, detail and error text; otherwise
        // each part present gets its own line.
        if (!konflikt && E)
            text += QLatin1Char('\n') + fehlerText(*E);
        qWarning().noquote() << Routine << ':' << text;
        return;
    }
    try {
        std::unique_ptr<FehlerFenster> fenster = fabrik();
        if (!fenster)
            return;
        // a save refused because another workstation changed the record is
        // no fault of the program: the user reads what happened, no problem
        // report
        if (konflikt) {
            fenster->KonfliktZeigen(konflikt->message());
            return;
        }
        // Lent, not handed over: the unique_ptr keeps the window, and FFehler points to it only
        // while the report is up.
        FFehler = fenster.get();
        fenster->setWerte_Uebergeben(true);
        // An installed source for the active form goes before the screen's own answer. Either may
        // give null, and the form's three texts are then set empty, so that the report still
        // opens.
        QWidget* formular = _dataGlobal->hatAktivesFormularQuelle() ? _dataGlobal->aktivesFormular()
                                                                  : mv::vcl::Screen::instance().activeForm();
        fenster->SetFormular(formular ? formular->windowTitle() : QString());
        fenster->SetFormKlasse(formular ? mv::vcl::componentClassName(formular) : QString());
        fenster->SetKomponente(formular ? formular->objectName() : QString());
        fenster->SetBenutzer(Anmeldename);
        fenster->SetRoutine(Routine);
        fenster->SetFehler(Fehler + kCrLf + _dataGlobal->DB_Aenderindex);
        fenster->SetFehlertext(Detail);
        if (E)
            fenster->SetMeldung(fehlerText(*E));
        // _Fehlermeldung passes null here; the query and dataset routines pass a statement that
        // may be empty.
        if (Query)
            fenster->SetQuery(*Query);
        fenster->ShowModal();
    } catch (...) {
        // reporting must not raise a second error
    }
    // Stands after the catch so that it is also reached when the report itself failed. The window
    // is already destroyed here, and the pointer must not outlive the call.
    FFehler = nullptr;
}

} // namespace fehlermeldung_intern

bool _Fehlermeldung(const QString& Routine, const QString& Meldung, const QString& Detail, const std::exception* E)
{
    if (dataglobal_intern::istAbbruch(E))
        return true;
    fehlermeldung_intern::zeigeFehlerFenster(Routine, Meldung, Detail, E, nullptr);
    return true;
}

bool _Fehlermeldung_Query(mv::db::Query* Query, const QString& Routine, const QString& Detail,
                          const std::exception* E)
{
    if (dataglobal_intern::istAbbruch(E))
        return true;
    QString fehler = fehlermeldung_intern::datenbankAktionText(Query ? Query->objectName() : QString());
    QString statement;
    // Reading the statement or its parameters can fail as well. The whole text is joined before it
    // is assigned, so after an exception the statement is empty, not half filled, and the report
    // still goes out.
    try {
        if (Query)
            statement = Query->sql() + dataglobal_intern::kCrLf + dataglobal_intern::kCrLf
                        + QStringLiteral("Parameter:") + dataglobal_intern::kCrLf
                        + T_dataGlobal::_Parameter_Text(Query->params());
    } catch (...) {
    }
    fehlermeldung_intern::zeigeFehlerFenster(Routine, fehler, Detail, E, &statement);
    return true;
}

bool _Fehlermeldung_Dataset(mv::db::DataSet* DataSet, const QString& Routine, const QString& Meldung,
                            const QString& Detail, const std::exception* E)
{
    if (dataglobal_intern::istAbbruch(E))
        return true;
    QString fehler = fehlermeldung_intern::datenbankAktionText(DataSet ? DataSet->componentName() : QString());
    // The caller's message goes below the fixed text and does not replace it.
    if (!Meldung.isEmpty())
        fehler += dataglobal_intern::kCrLf + Meldung;
    QString statement;
    // Only a Query has a statement to show, here without its parameters; for another dataset, or
    // for null, the cast gives null and the text stays empty.
    if (auto* q = qobject_cast<mv::db::Query*>(DataSet))
        statement = q->sql();
    fehlermeldung_intern::zeigeFehlerFenster(Routine, fehler, Detail, E, &statement);
    return true;
}

