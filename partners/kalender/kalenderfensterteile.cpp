/*
 * Builds widgets for the calendar windows, fills time model lists and prepares the time grid for a
 * redraw. The widgets get the passed dialog, window or tab control as their Qt parent, which
 * deletes them, so the pointers handed back are only borrowed. Nothing is kept between calls:
 * transaction, data source and grid stay with the caller. A database error in zeitmodelleFuellen
 * travels on as an exception, while rasterLeeren passes the holiday result to _Ergebnis_Zeigen.
 */
#include "partners/kalender/kalenderfensterteile.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/timegrid/framecustomgrid.h"
#include "components/util/colors.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "partners/kalender/dataleitstand.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

namespace kalenderteile {

void zeitEingabenBauen(QWidget* dialog, QRadioButton*& rb_Zeitmodell, QRadioButton*& rb_Direkt,
                       QComboBox*& cb_Zeitmodell, QLineEdit*& edt_Von, QLineEdit*& edt_Bis, QLineEdit*& edt_Std)
{
    rb_Zeitmodell = benannt(new QRadioButton(QStringLiteral("über Zeitmodell"), dialog), "rb_Zeitmodell");
    rb_Direkt = benannt(new QRadioButton(QStringLiteral("direkt"), dialog), "rb_Direkt");
    // Both radio buttons share one parent, so Qt unchecks this one as soon as the other is
    // checked.
    rb_Zeitmodell->setChecked(true);
    cb_Zeitmodell = benannt(new QComboBox(dialog), "cb_Zeitmodell");
    edt_Von = benannt(new QLineEdit(dialog), "edt_Von");
    edt_Bis = benannt(new QLineEdit(dialog), "edt_Bis");
    // The mask demands four digits but does not limit them, so 99:99 can be typed. With a mask
    // text() drops the blanks: an untouched field gives ":" and not an empty text.
    edt_Von->setInputMask(QStringLiteral("99:99;_"));
    edt_Bis->setInputMask(QStringLiteral("99:99;_"));
    edt_Std = benannt(new QLineEdit(QStringLiteral("8"), dialog), "edt_Std");
    edt_Std->setReadOnly(true);
}

void zeitmodelleFuellen(mv::db::Transaction* t, const QString& tabelle, QComboBox* box, QListWidget* liste)
{
    // A table name cannot be bound as a parameter, so it is joined into the SQL and must be a
    // fixed name from the code. The column order matters because the fields are read by position
    // below.
    auto q = datenzugriff::abfrage(t, QStringLiteral("select NUMMER, BEZ, FARBE from ") + tabelle
                                        + QStringLiteral(" order by NUMMER"));
    t->ensureActive();
    q->open();
    for (; !q->eof(); q->next()) {
        // Entries are appended to what the box and the list already hold, so filling them again
        // needs a clear first.
        if (box)
            box->addItem(q->field(1).asString(), q->field(0).asInteger());
        if (liste) {
            auto* item = new QListWidgetItem(q->field(1).asString(), liste);
            item->setData(Qt::UserRole, q->field(0).asInteger());
            // A model without a colour keeps the list's normal background.
            if (!q->field(2).isNull())
                item->setBackground(mv::comp::ToQColor(q->field(2).asInteger()));
        }
    }
    q->close();
}

QComboBox* jahrAuswahl(QWidget* eltern)
{
    auto* cb_Jahr = benannt(new QComboBox(eltern), "cb_Jahr");
    const int jetzt = QDate::currentDate().year();
    for (int j = jetzt - 1; j <= jetzt + 4; ++j)
        cb_Jahr->addItem(QString::number(j), j);
    // Index 1 is the current year because the loop starts one year earlier: 2024 gives 2023 to
    // 2028.
    cb_Jahr->setCurrentIndex(1);
    return cb_Jahr;
}

void jahrZeigen(QComboBox* cb_Jahr, TFrameCustomGrid* frm_Kalender, int Jahr)
{
    // A year outside the pick gives -1; the pick then stays as it is, but the grid still moves.
    const int index = cb_Jahr->findData(Jahr);
    if (index >= 0 && index != cb_Jahr->currentIndex()) {
        const QSignalBlocker sperre(cb_Jahr);
        cb_Jahr->setCurrentIndex(index);
    }
    const QDate heute = QDate::currentDate();
    frm_Kalender->TimeGrid->SetDate(heute.year() == Jahr ? heute : QDate(Jahr, 1, 1));
}

QMenu* kapazitaetenMenue(QWidget* fenster, std::function<void()> eintragen, std::function<void()> loeschen)
{
    auto* menue = new QMenu(fenster);
    // The window is the context object, so the connection ends with it and the callback cannot run
    // on a destroyed window.
    QObject::connect(menue->addAction(QStringLiteral("Kapazitäten eintragen")), &QAction::triggered, fenster,
                     [eintragen = std::move(eintragen)] { eintragen(); });
    QObject::connect(menue->addAction(QStringLiteral("Kapazitäten löschen")), &QAction::triggered, fenster,
                     [loeschen = std::move(loeschen)] { loeschen(); });
    return menue;
}

DatenSeite datenSeiteBauen(QTabWidget* pc_Kalender, mv::db::DataSource* ds,
                           const QList<QPair<const char*, QString>>& spalten)
{
    auto* daten = new QWidget(pc_Kalender);
    auto* vd = new QVBoxLayout(daten);
    DatenSeite s;
    s.grd_Kalenderdaten = fensterbau::gitter(daten, "grd_Kalenderdaten", ds, spalten);
    vd->addWidget(s.grd_Kalenderdaten, 1);
    s.lbl_Datensaetze = benannt(new QLabel(QStringLiteral("Datensätze: 0"), daten), "lbl_Datensaetze");
    vd->addWidget(s.lbl_Datensaetze);
    pc_Kalender->addTab(daten, QStringLiteral("Kalender-Daten"));
    return s;
}

void rasterLeeren(TFrameCustomGrid* frm_Kalender, int JahrVon, int JahrBis)
{
    TDispTimeGrid* grid = frm_Kalender->TimeGrid;
    // Marks refer to rows and times hang on rows, so the rows are cleared last.
    grid->Selection().Clear();
    grid->ClearTimes();
    grid->Rows().Clear();
    if (_dataLeitstand)
        _Ergebnis_Zeigen(
            _dataLeitstand->_GetFeiertageStrings(JahrVon, JahrBis, frm_Kalender->ssDayPanel1->GetHighlightDates()),
            QStringLiteral("_dataLeitstand._GetFeiertageStrings"));
}

} // namespace kalenderteile

void _Kalender_Fehler_Zeigen(const QString& Ergebnis)
{
    if (Ergebnis.isEmpty())
        return;
    mv::vcl::messageDlg(QStringLiteral("Es ist ein Fehler aufgetreten:\r\n") + Ergebnis, mv::vcl::MsgType::Error,
                        mv::vcl::mbOK);
}
