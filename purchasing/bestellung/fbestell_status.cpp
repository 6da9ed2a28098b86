// Following up the positions of the purchase document form: the status
// panel, the order-confirmation panel of the current position with the
// expected date from its grace days, the WPZ status of all positions and
// the positions' popup menu.
#include "purchasing/bestellung/fbestell.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/util/datum.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbdateedit.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "purchasing/daten/databestell.h"

using fensterbau::benannt;

// Builds the confirmation panel, the status panel and the popup menu once. It only creates and
// binds: the labels and bars get their contents from _Status_Anzeigen. The grid and ds_Bestpos
// have to exist before, since the menu is parented to the one and the fields are bound to the
// other.
void TFBestell::statusAufbauen(QWidget* Seite, QBoxLayout* Spalte)
{
    auto* zeile = new QHBoxLayout;
    Spalte->addLayout(zeile);

    // the order confirmation of the current position
    auto* ab = benannt(new QGroupBox(QStringLiteral("Auftragsbestätigung"), Seite), "gb_Auftragsbestaetigung");
    auto* ag = new QGridLayout(ab);
    // The tick and the grace days edit the same columns that positionFelderBinden has rules for,
    // so a change in either leads to abErwartetRechnen, which fills the expected date shown below
    // them.
    cb_AB_ERWARTET = fensterbau::haken(ab, "cb_AB_ERWARTET", QStringLiteral("Auftragsbestätigung erwartet"), ds_Bestpos,
                                       "AB_ERWARTET");
    ed_KARENZTAGE = fensterbau::dbFeld(ab, "ed_KARENZTAGE", ds_Bestpos, "KARENZTAGE_AB_ERWARTET_TERMIN");
    ed_AB_ERWARTET_AM = benannt(new mv::vcl::DBDateEdit(ab), "ed_AB_ERWARTET_AM");
    ed_AB_ERWARTET_AM->bind(ds_Bestpos, QStringLiteral("AB_ERWARTET_AM"));
    ed_AB_NUMMER = fensterbau::dbFeld(ab, "ed_AB_NUMMER", ds_Bestpos, "AB_NUMMER");
    ed_AB_BESTAETIGT_TERMIN = benannt(new mv::vcl::DBDateEdit(ab), "ed_AB_BESTAETIGT_TERMIN");
    ed_AB_BESTAETIGT_TERMIN->bind(ds_Bestpos, QStringLiteral("AB_BESTAETIGT_TERMIN"));
    cb_AB_ERHALTEN = fensterbau::haken(ab, "cb_AB_ERHALTEN", QStringLiteral("Auftragsbestätigung erhalten"), ds_Bestpos,
                                       "AB_ERHALTEN");
    ed_AB_BEMERKUNG = fensterbau::dbFeld(ab, "ed_AB_BEMERKUNG", ds_Bestpos, "AB_BEMERKUNG");
    ag->addWidget(cb_AB_ERWARTET, 0, 0, 1, 2);
    ag->addWidget(new QLabel(QStringLiteral("Karenztage"), ab), 1, 0);
    ag->addWidget(ed_KARENZTAGE, 1, 1);
    ag->addWidget(new QLabel(QStringLiteral("Erwartet am"), ab), 2, 0);
    ag->addWidget(ed_AB_ERWARTET_AM, 2, 1);
    ag->addWidget(new QLabel(QStringLiteral("Nummer"), ab), 0, 2);
    ag->addWidget(ed_AB_NUMMER, 0, 3);
    ag->addWidget(new QLabel(QStringLiteral("Bestätigter Termin"), ab), 1, 2);
    ag->addWidget(ed_AB_BESTAETIGT_TERMIN, 1, 3);
    ag->addWidget(cb_AB_ERHALTEN, 2, 2, 1, 2);
    ag->addWidget(new QLabel(QStringLiteral("Bemerkung"), ab), 3, 0);
    ag->addWidget(ed_AB_BEMERKUNG, 3, 1, 1, 3);
    // Stretch 2 here against 1 for the status box shares the spare width two to one.
    zeile->addWidget(ab, 2);

    // how far the document has come
    auto* st = benannt(new QGroupBox(QStringLiteral("Status der Bestellung"), Seite), "gb_Status");
    auto* sg = new QGridLayout(st);
    // Label and bar come in as references to pointers, so the lambda fills the form's own members,
    // which _Status_Anzeigen uses later. The bar shows no text because the label beside it gives
    // the counts.
    const auto balken = [&](int reihe, const char* name, const char* balkenName, QLabel*& text, QProgressBar*& bar) {
        text = benannt(new QLabel(st), name);
        bar = benannt(new QProgressBar(st), balkenName);
        bar->setTextVisible(false);
        bar->setMaximumHeight(12);
        sg->addWidget(text, reihe, 0);
        sg->addWidget(bar, reihe, 1);
    };
    balken(0, "lbl_StatusErledigt", "pb_Erledigt", lbl_StatusErledigt, pb_Erledigt);
    balken(1, "lbl_StatusWPZ", "pb_WPZ", lbl_StatusWPZ, pb_WPZ);
    balken(2, "lbl_StatusAB", "pb_AB", lbl_StatusAB, pb_AB);
    sg->addWidget(new QLabel(QStringLiteral("Zurückgelieferte Beistellteile: 0 von 0"), st), 3, 0);
    zeile->addWidget(st, 1);

    // the positions' popup menu
    pm_Positionen = benannt(new QMenu(brBestpos), "pm_Positionen");
    // Adds a menu entry whose action runs through mv::vcl::guarded, since an exception must not
    // escape from a Qt slot. The form as context object ends the connection when the form is
    // destroyed.
    const auto eintrag = [this](QMenu* m, const QString& text, const char* name, std::function<void()> tun) {
        QAction* a = m->addAction(text, this, [tun] { mv::vcl::guarded(tun); });
        a->setObjectName(QLatin1String(name));
        return a;
    };
    auto* ab_menue = pm_Positionen->addMenu(QStringLiteral("AB-Daten über mehrere Bestellpositionen erfassen ..."));
    ab_menue->setObjectName(QStringLiteral("pmi_ABDaten"));
    // Created without a text because the text names the current position, and that is only known
    // when the menu opens.
    QAction* mitVorbelegung = eintrag(ab_menue, QString(), "pmi_ABDatenMitVorbelegung", [this] { _ABDaten_Erfassen(true); });
    eintrag(ab_menue, QStringLiteral("... ohne Vorbelegung der AB-Daten"), "pmi_ABDatenOhneVorbelegung",
            [this] { _ABDaten_Erfassen(false); });
    auto* erledigt = pm_Positionen->addMenu(QStringLiteral("Auf 'Erledigt' setzen ..."));
    erledigt->setObjectName(QStringLiteral("pmi_Erledigt"));
    eintrag(erledigt, QStringLiteral("Aktuelle Bestellposition"), "pmi_ErledigtAktuell", [this] { _Position_Erledigt(); });
    eintrag(erledigt, QStringLiteral("Alle Bestellpositionen"), "pmi_ErledigtAlle", [this] { btn_ErledigtClick(); });
    auto* wpz = pm_Positionen->addMenu(QStringLiteral("WPZ-Status aller Bestellpositionen ..."));
    wpz->setObjectName(QStringLiteral("pmi_WPZStatus"));
    // The numbers are the WPZ_STATUS values stored in the positions. _Status_Anzeigen relies on
    // them: above 0 counts as expected, exactly 100 as done.
    eintrag(wpz, QStringLiteral("... löschen ('Nicht Erforderlich' )"), "pmi_WPZ0", [this] { _WPZ_Status_Setzen(0); });
    eintrag(wpz, QStringLiteral("... auf 'Erforderlich' setzen"), "pmi_WPZ10", [this] { _WPZ_Status_Setzen(10); });
    eintrag(wpz, QStringLiteral("... auf 'Angefordert' setzen"), "pmi_WPZ50", [this] { _WPZ_Status_Setzen(50); });
    eintrag(wpz, QStringLiteral("... auf 'Erledigt' setzen"), "pmi_WPZ100", [this] { _WPZ_Status_Setzen(100); });
    QAction* rahmen = eintrag(pm_Positionen, QStringLiteral("Rahmenbestellungen zu diesem Artikel anzeigen"),
                              "pmi_RahmenbestellungZuordnen", [this] { _Rahmenbestellung_Zuordnen(); });
    pm_Positionen->addSeparator();
    eintrag(pm_Positionen, QStringLiteral("Nach Excel exportieren"), "DatennachExcelexportieren1",
            [this] { DatennachExcelexportieren1Click(); });
    // Entries are enabled and labelled each time the menu is about to show, so they follow the
    // positions and the document kind of that moment.
    connect(pm_Positionen, &QMenu::aboutToShow, this, [this, ab_menue, erledigt, wpz, mitVorbelegung, rahmen] {
        const bool positionen = QBestpos->active() && !QBestpos->isEmpty();
        // a blanket order's positions draw on none
        rahmen->setEnabled(positionen && m_code != 4);
        for (QMenu* m : {ab_menue, erledigt, wpz})
            m->setEnabled(positionen);
        // With position 20 current the entry ends in "(20)"; without positions the brackets stay
        // empty and the submenu is disabled.
        mitVorbelegung->setText(QStringLiteral("... mit Vorbelegung der AB-Daten aus aktueller Position (")
                                + (positionen ? QBestpos->fieldByName(QStringLiteral("BESTPOS")).asString().trimmed()
                                              : QString())
                                + QStringLiteral(")"));
    });
    brBestpos->PopupMenu = pm_Positionen;
    // title clicks: one date for a range of positions, the position text
    brBestpos->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& Spalte) {
        // Clicks on the titles of other columns are ignored by this handler.
        if (Spalte == QLatin1String("TERMIN"))
            mv::vcl::guarded([this] { _Termin_Bereich_Aendern(); });
        else if (Spalte == QLatin1String("TEILEBEZ"))
            mv::vcl::guarded([this] { _Positionstext_Bearbeiten(); });
    };
}

// --- order confirmation --------------------------------------------------------------------------

void TFBestell::abErwartetRechnen()
{
    // The flag is shared with positionRechnen. Writing the grace days back further down fires
    // their change rule, and without the flag that would start this calculation again from inside
    // itself.
    if (m_rechnen || !QBestpos->active() || QBestpos->isEmpty())
        return;
    const QScopedValueRollback<bool> einmal(m_rechnen, true);
    mv::db::Field& erwartetAm = QBestpos->fieldByName(QStringLiteral("AB_ERWARTET_AM"));
    // Anything but J, an empty column included, counts as not expected, so the date must not stay
    // behind.
    if (QBestpos->fieldByName(QStringLiteral("AB_ERWARTET")).asString().trimmed() != QLatin1String("J")) {
        erwartetAm.clear();
        return;
    }
    // the position's grace days, else the setting's
    mv::db::Field& karenz = QBestpos->fieldByName(QStringLiteral("KARENZTAGE_AB_ERWARTET_TERMIN"));
    // Only null falls back to the setting; a typed 0 is a valid number of days. The setting's
    // value is used without being stored in the position, so the column stays empty.
    int tage = karenz.isNull()
                   ? T_dataBestell::_Parameter_Ganzzahl(QStringLiteral("Einkauf_AufBestaet_Termin_KarenzZeit"),
                                                        QStringLiteral("5"))
                   : karenz.asInteger();
    // The sign is dropped and the corrected number shown in the row: -3 becomes 3.
    if (tage < 0) {
        tage = -tage;
        karenz.setAsInteger(tage);
    }
    // The days count from today, not from a date of the document, so ticking the box again later
    // gives a later date. The time is set to midnight.
    erwartetAm.setValue(QDateTime(_Arbeitstage_Addieren(tage, QDate::currentDate()), QTime(0, 0)));
}

// --- status --------------------------------------------------------------------------------------

TFBestell::TBestellstatus TFBestell::_Status_Anzeigen()
{
    TBestellstatus s;
    if (QBestpos->active() && !QBestpos->isEmpty()) {
        // The loop moves the cursor of the very data set the grid works on, so the current record
        // is remembered and located again afterwards.
        const int satz = aktuelleSatznummer();
        for (QBestpos->first(); !QBestpos->eof(); QBestpos->next()) {
            const auto feld = [this](const char* n) { return QBestpos->fieldByName(QLatin1String(n)).asString().trimmed(); };
            const QString kz = feld("KENNZEICHEN").toUpper();
            // Only article and material positions count; other kinds are left out of the totals
            // too, so they cannot hold back completion.
            if (kz != QLatin1String("A") && kz != QLatin1String("M"))
                continue;
            ++s.Gezaehlt;
            // The comparison adds 1 when it holds and 0 when not.
            s.Erledigt += feld("LIEFERKZ") == QLatin1String("J");
            const int wpz = QBestpos->fieldByName(QStringLiteral("WPZ_STATUS")).asInteger();
            // Positions with status 0, 10, 50 and 100 give three expected and one done, shown as
            // "1 von 3".
            s.WpzErwartet += wpz > 0;
            s.WpzErledigt += wpz == 100;
            s.AbErwartet += feld("AB_ERWARTET") == QLatin1String("J");
            // Counted on its own, whether or not a confirmation was expected, so the received
            // number can exceed the expected one.
            s.AbErhalten += feld("AB_ERHALTEN") == QLatin1String("J");
        }
        if (satz > 0)
            QBestpos->locate(QStringLiteral("NUMMER"), satz);
        else
            QBestpos->first();
    }
    // A QProgressBar whose minimum and maximum are both 0 turns into a busy indicator, hence the
    // maximum of at least 1: 0 of 0 gives an empty bar. The value is capped, so 3 received of 2
    // expected fills the bar, while the label keeps the true numbers.
    const auto zeigen = [](QLabel* l, QProgressBar* b, const QString& text, int wert, int von) {
        l->setText(text);
        b->setMaximum(qMax(von, 1));
        b->setValue(qMin(wert, qMax(von, 1)));
    };
    zeigen(lbl_StatusErledigt, pb_Erledigt, QStringLiteral("Erledigt: %1 von %2").arg(s.Erledigt).arg(s.Gezaehlt),
           s.Erledigt, s.Gezaehlt);
    zeigen(lbl_StatusWPZ, pb_WPZ, QStringLiteral("Erwartete WPZ: %1 von %2").arg(s.WpzErledigt).arg(s.WpzErwartet),
           s.WpzErledigt, s.WpzErwartet);
    zeigen(lbl_StatusAB, pb_AB,
           QStringLiteral("Erhaltene ABs: %1 von %2 erwarteten ABs. ").arg(s.AbErhalten).arg(s.AbErwartet), s.AbErhalten,
           s.AbErwartet);
    return s;
}

// Sets one WPZ status for the whole document through the data module. The grid learns of it only
// by the reload, after which the cursor returns to its former row.
void TFBestell::_WPZ_Status_Setzen(int Status)
{
    const int nr = BestNr();
    if (nr <= 0 || !_dataBestell)
        return;
    // Posted first, since the reload below would otherwise discard what is being typed.
    _Positionen_Speichern();
    const int satz = aktuelleSatznummer();
    // After a failure the message has been shown and the rows stay as loaded.
    if (!_Ergebnis_Zeigen(_dataBestell->_BestPos_Set_WPZStatus(nr, Status),
                          QStringLiteral("T_dataBestell._BestPos_Set_WPZStatus()")))
        return;
    _Positionen_Laden();
    if (satz > 0)
        brBestpos->Locate(QStringLiteral("NUMMER"), QString::number(satz));
}

// Marks the current position as done after a confirmation. Passing its record number limits the
// call to this one position.
void TFBestell::_Position_Erledigt()
{
    const int satz = aktuelleSatznummer();
    if (satz <= 0 || !_dataBestell)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Sollen die aktuelle Bestellposition auf erledigt gesetzt werden?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // Comes after the question, so a No leaves the row in editing.
    _Positionen_Speichern();
    _Ergebnis_Zeigen(_dataBestell->_Positionen_Erledigt_Setzen(BestNr(), satz),
                     QStringLiteral("T_dataBestell._Positionen_Erledigt_Setzen()"));
    // Reloads whether or not the call succeeded, so the grid shows the stored state in both cases.
    _Positionen_Laden();
    brBestpos->Locate(QStringLiteral("NUMMER"), QString::number(satz));
}

// --- export --------------------------------------------------------------------------------------

void TFBestell::DatennachExcelexportieren1Click()
{
    // Without _dataGlobal the menu entry does nothing; otherwise the outcome of the export is
    // passed on to be shown.
    if (_dataGlobal)
        _Ergebnis_Zeigen(_dataGlobal->_ExportGrid(brBestpos, Aktuelles_Benutzerverzeichnis),
                         QStringLiteral("_dataGlobal._ExportGrid"));
}
