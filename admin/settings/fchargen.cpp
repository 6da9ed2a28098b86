/*
 * Edits two kinds of batch settings side by side: three system parameters held in plain widgets,
 * and the document classes held in a dataset behind a grid. FormCreate copies the parameters from
 * _dataGlobal into the widgets, and _Chargen_Speichern writes them back, followed by the pending
 * class rows. The dataset handlers set up in the constructor number new classes, check masks on
 * posting and flag classes in use. m_startwert remembers the start value last loaded or stored, so
 * that a save can hand over old and new together. The grid flag and the delete button share one
 * usage count, in which a failure blocks deletion.
 */
#include "admin/settings/fchargen.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <limits>

#include "admin/settings/chargen.h"
#include "admin/settings/formularaufruf.h"
#include "core/data/datenzugriff.h"
#include "admin/settings/rasterhilfen.h"
#include "admin/settings/verwendung.h"
#include "core/forms/ergebnisanzeige.h"
#include "admin/system/datasystem.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

// The order matters: Liste_Einrichten creates the list that Liste() and Liste(0) hand out, so the
// grid tweaks and dataset handlers can only follow it.
TFSystemEinstellungChargen::TFSystemEinstellungChargen(QWidget* owner)
    : TFEinstellungsseite(owner, QStringLiteral("TFSystemEinstellungChargen"), QStringLiteral("FSystemEinstellungChargen"))
{
    IBTransView->setObjectName(QStringLiteral("ta_Lokal"));
    Hinweis(QStringLiteral("Chargen"), QString());
    auto* form = new QFormLayout;
    spe_Startwert = benannt(new QSpinBox(this), "spe_Startwert");
    // A QSpinBox ends at 99 by default, so without this range a stored start value of 5000 would
    // be cut to 99 on loading.
    spe_Startwert->setRange(1, std::numeric_limits<int>::max());
    form->addRow(QStringLiteral("Startwert für Chargennummern"), spe_Startwert);
    auto* ordner = new QHBoxLayout;
    ed_Stammverzeichnis = benannt(new QLineEdit(this), "ed_Stammverzeichnis");
    btn_Stammverzeichnis = benannt(new QPushButton(QStringLiteral("..."), this), "btn_Stammverzeichnis");
    ordner->addWidget(ed_Stammverzeichnis, 1);
    ordner->addWidget(btn_Stammverzeichnis);
    form->addRow(QStringLiteral("Stammverzeichnis für\r\ndateibasierte Dokumentenablage"), ordner);
    cb_DMS = benannt(new QCheckBox(QStringLiteral("Dokumentenablage mittels DMS"), this), "cb_DMS");
    form->addRow(QString(), cb_DMS);
    Seitenlayout()->insertLayout(1, form);
    Seitenlayout()->addWidget(fensterbau::kopf(this, QStringLiteral("Dokumentenklassen"),
                                               QStringLiteral("Bitte verwenden Sie keine '_' in der Dateinamensmaske."), 30,
                                               "ip_Dokumentenklassen"));
    btn_Neu = Knopf("btn_Neu", QStringLiteral("Neu"), QStringLiteral("Neue Dokumentenklasse"), [this] { Klasse_Neu(); });
    btn_Loeschen = Knopf("btn_Loeschen", QStringLiteral("Löschen"), QStringLiteral("Dokumentenklasse löschen"),
                         [this] { Klasse_Loeschen(); });
    // BERVERWENDET is named only among the grid columns, not among the table's fields, because it
    // is calculated per row and must not be written.
    Liste_Einrichten("qry_Liste", QStringLiteral("select c.* from chargen_dok_klassen c order by c.nummer"),
                     QStringLiteral("CHARGEN_DOK_KLASSEN"), QStringLiteral("NUMMER"),
                     {QStringLiteral("NUMMER"), QStringLiteral("KLASSENNAME"), QStringLiteral("DATEINAME_MASKE"),
                      QStringLiteral("DMS_DOKUMENTE_TYP_NUMMER")},
                     QStringLiteral("Problem beim Ermitteln der Dokumentenklassen für Chargen."),
                     {{QStringLiteral("KLASSENNAME"), QStringLiteral("Klassenbezeichner"), true, {}, 30},
                      {QStringLiteral("DATEINAME_MASKE"), QStringLiteral("Dateinamenmaske"), true, {}, 20},
                      {QStringLiteral("DMS_DOKUMENTE_TYP_NUMMER"), QStringLiteral("Dokumententyp-nummer DMS"), true, {}, 12},
                      {QStringLiteral("BERVERWENDET"), QString(), false, {}, 0}});
    if (auto* c = Liste(0).Grid->Columns().ColumnByName(QStringLiteral("BERVERWENDET")))
        c->SetVisible(false);
    _Raster_Rot_Wenn_Verwendet(Liste(0).Grid, QStringLiteral("BERVERWENDET"));
    // the classes are written when the dialog saves
    Liste(0).Nach_Post_Aktualisieren = false;
    connect(btn_Stammverzeichnis, &QPushButton::clicked, this, [this] { Verzeichnis_Waehlen(); });

    mv::db::Query* q = Liste();
    // One character is enough, as the flag is either J or N.
    q->addCalculatedField(QStringLiteral("BERVERWENDET"), mv::db::FieldType::String, 1);
    // Runs whenever the dataset calculates a row and asks the database for the usage of that
    // class, so its cost grows with the number of rows.
    q->onCalcFields = [this](mv::db::DataSet& d) {
        const mv::db::Field& nr = d.fieldByName(QStringLiteral("NUMMER"));
        // The null test comes first and skips the count: a row without a number yet is treated as
        // free.
        const bool frei = nr.isNull()
                          || Verwendung::Frei(_Get_DokumentKlasse_AnzahlVerwendet(
                              nr.asInteger(), d.fieldByName(QStringLiteral("KLASSENNAME")).asString()));
        d.fieldByName(QStringLiteral("BERVERWENDET")).setAsString(frei ? QStringLiteral("N") : QStringLiteral("J"));
    };
    // The key is assigned as soon as the row is appended, so the row can be identified before it
    // is saved.
    q->onNewRecord = [this](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(datenzugriff::naechsteNummer(IBTransView, QStringLiteral("SP_GEN_CHARGEN_DOK_KLASSEN_ID")));
    };
    // A non-empty text from the mask check means refusal. It is shown here, and Abort then stops
    // the post, so a refused mask does not reach the pending changes.
    q->beforePost = [](mv::db::DataSet& d) {
        const QString meldung = Chargen::Maske_Pruefen(d.fieldByName(QStringLiteral("KLASSENNAME")).asString(),
                                                       d.fieldByName(QStringLiteral("DATEINAME_MASKE")).asString());
        if (!meldung.isEmpty()) {
            mv::vcl::messageDlg(meldung, mv::vcl::MsgType::Information, mv::vcl::mbOK);
            throw mv::db::Abort();
        }
    };
    // a class in use stays, also when the delete comes from elsewhere
    q->beforeDelete = [](mv::db::DataSet& d) {
        // Tests for anything other than N instead of for J, so a row whose flag is still empty is
        // kept as well.
        if (d.fieldByName(QStringLiteral("BERVERWENDET")).asString() != QLatin1String("N"))
            throw mv::db::Abort();
    };
}

void TFSystemEinstellungChargen::FormCreate()
{
    if (_dataGlobal) {
        // Kept as text and trimmed, so that " 500 " is remembered as "500", the form
        // QString::number produces when saving.
        m_startwert = _dataGlobal->Chargen_Startwert.trimmed();
        // Empty or non-numeric text gives 0, which the spin box lifts to its minimum of 1.
        // m_startwert keeps the text as loaded, so the two can differ from the start.
        spe_Startwert->setValue(m_startwert.toInt());
        ed_Stammverzeichnis->setText(_dataGlobal->Chargen_Dokumetenablage_Datei_Stammverzeichnis);
        cb_DMS->setChecked(_dataGlobal->Chargen_Dokumentenablage_DMS == QLatin1String("J"));
    }
    TFEinstellungsseite::FormCreate();
}

// Reports a failure itself, so callers need no message of their own for -1. That value cannot be a
// real count and so stays distinct from 0, a class without documents.
int TFSystemEinstellungChargen::_Get_DokumentKlasse_AnzahlVerwendet(int Nummer, const QString& Name)
{
    // a failed count is shown and counts as in use
    const TErgebnis<int> r = Verwendung::DokumentKlasse(IBTransView, Nummer, Name);
    _Ergebnis_Zeigen(r, QStringLiteral("TFSystemEinstellungChargen._Get_DokumentKlasse_AnzahlVerwendet()"));
    return r.wertOder(-1);
}

void TFSystemEinstellungChargen::Verzeichnis_Waehlen()
{
    // pfad works both ways: it gives the dialog its starting folder and receives the choice. The
    // edit field changes only when a folder was chosen, and the parameter only on saving.
    QString pfad = ed_Stammverzeichnis->text().trimmed();
    if (pfad.isEmpty())
        pfad = Programm_Verzeichnis;
    if (_Verzeichnis_Waehlen(QStringLiteral("Bitte wählen Sie ein Stammverzeichnis für die dateibasierte "
                                            "Dokumentenablage"),
                             pfad))
        ed_Stammverzeichnis->setText(pfad);
}

void TFSystemEinstellungChargen::Klasse_Neu()
{
    if (Liste()->active())
        Liste()->append();
}

// Counts the usage afresh instead of relying on the row's flag, which may date from an earlier
// calculation. The beforeDelete handler still checks that flag as a second barrier.
void TFSystemEinstellungChargen::Klasse_Loeschen()
{
    mv::db::Query* q = Liste();
    if (!q->active() || q->isEmpty())
        return;
    const QString name = q->fieldByName(QStringLiteral("KLASSENNAME")).asString();
    const int anzahl = _Get_DokumentKlasse_AnzahlVerwendet(q->fieldByName(QStringLiteral("NUMMER")).asInteger(), name);
    if (!Verwendung::Frei(anzahl)) {
        // With a count of 3 the user is told that the class is in use; with -1 the failed count
        // has already been shown, so the method just returns.
        if (anzahl > 0)
            mv::vcl::messageDlg(QStringLiteral("Dokumentenklasse '") + name
                                    + QStringLiteral("' wird bereits verwendet\r\nund kann nicht gelöscht werden."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // beforeDelete may still raise Abort, for example when the row's flag says J although the
    // fresh count found the class free. The row then stays and the refresh is skipped.
    try {
        q->deleteRecord();
    } catch (const mv::db::Abort&) {
        return;
    }
    _Daten_Aktualisieren();
}

// Each part is tried even if an earlier one was refused, so false does not mean that nothing was
// saved: a refused start value still lets the folder, the DMS switch and the classes through.
bool TFSystemEinstellungChargen::_Chargen_Speichern()
{
    if (!_dataGlobal || !_dataSystem)
        return false;
    bool ok = true;
    const QString neu = QString::number(spe_Startwert->value());
    const TErgebnis<Chargen::TStart> gesetzt = Chargen::Startwert_Setzen(IBTransView->defaultDatabase()
                                                                             ? IBTransView->defaultDatabase()
                                                                             : _dataGlobal->hauptDatenbank(),
                                                                         neu, m_startwert);
    // a failure counts as refused: the stored start value stays
    const Chargen::TStart start = gesetzt.wertOder(Chargen::TStart::Ungueltig);
    // A failure has already been shown by _Ergebnis_Zeigen. Only a refusal, which is a valid
    // result, needs the message built in the next branch.
    if (!_Ergebnis_Zeigen(gesetzt, QStringLiteral("TFSystemEinstellungChargen._Chargen_Speichern()"))) {
        ok = false;
    } else if (start != Chargen::TStart::Unveraendert && start != Chargen::TStart::Gesetzt) {
        // Used only for the message text. If reading it fails, 0 is passed and the refusal is
        // still shown.
        qint64 aktuell = 0;
        try {
            aktuell = Chargen::Aktueller_Wert(_dataGlobal->hauptDatenbank());
        } catch (const std::exception&) {
        }
        mv::vcl::messageDlg(Chargen::Meldung(start, neu, aktuell), mv::vcl::MsgType::Information, mv::vcl::mbOK);
        ok = false;
    }
    try {
        // The parameter must not run ahead of the batch numbers. If 1000 is stored and 500 is
        // refused, both the parameter and m_startwert stay at 1000, and the next save starts from
        // there again.
        if (start == Chargen::TStart::Gesetzt || start == Chargen::TStart::Unveraendert) {
            const QString name = QStringLiteral("Chargen_Startwert");
            _dataSystem->_Set_SystemParameter(name, _dataSystem->_Get_SystemParameter_Standardwert(name), neu, QString());
            // Set after the parameter was written, so an exception there leaves the old value
            // remembered.
            m_startwert = neu;
        }
        const QString dms = QStringLiteral("Chargen_Dokumentenablage_DMS");
        _dataSystem->_Set_SystemParameter(dms, _dataSystem->_Get_SystemParameter_Standardwert(dms),
                                          cb_DMS->isChecked() ? QStringLiteral("J") : QStringLiteral("N"), QString());
        // Spelled like the _dataGlobal member that FormCreate reads; another spelling would
        // address a different parameter.
        const QString ordner = QStringLiteral("Chargen_Dokumetenablage_Datei_Stammverzeichnis");
        _dataSystem->_Set_SystemParameter(ordner, _dataSystem->_Get_SystemParameter_Standardwert(ordner),
                                          ed_Stammverzeichnis->text(), QString());
    } catch (const std::exception& e) {
        // An exception skips the parameters after the one that failed, but the classes below are
        // still written.
        _Fehlermeldung(QStringLiteral("TFSystemEinstellungChargen._Chargen_Speichern()"),
                                    QStringLiteral("Problem beim Speichern der Chargen-Einstellungen."), QString(), &e);
        ok = false;
    }
    // the classes typed since the last save, written together; refused,
    // they stay unsaved in the list
    if (!_Ergebnis_Zeigen(Aenderungen_Schreiben({Liste()}, QStringLiteral("Es ist ein Datenbankfehler aufgetreten.")),
                          QStringLiteral("TFSystemEinstellungChargen._Chargen_Speichern()")))
        return false;
    // Reached once the classes are written; still false if the start value or a parameter failed
    // before.
    return ok;
}
