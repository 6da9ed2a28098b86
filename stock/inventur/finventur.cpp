// The stocktaking form.
#include "stock/inventur/finventur.h"
#include "core/forms/knopfzeile.h"
#include "stock/daten/mitarbeiter.h"
#include "stock/inventur/finventurdatenerfassung.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/objects/objekte.h"
#include "core/data/datenzugriff.h"
#include "articles/daten/datamaterial.h"
#include "platform/db/query.h"
#include "platform/text/format.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "stock/daten/datalager.h"
#include "stock/inventur/abschlussbuchung.h"
#include "stock/inventur/pdaexport.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace datenzugriff;

namespace {

// German notation with two decimals, so 1234.5 becomes "1.234,50". The count and grade cells are
// filled with this text and read back by zahlLesen, so the two have to keep agreeing on the
// notation.
QString zahl(double v) { return QLocale(QLocale::German).toString(v, 'f', 2); }
// format values "###,##0.00"
QString betrag(double v) { return mv::text::formatFloat(QStringLiteral("###,##0.00"), v); }

// a typed number ("2,5" or "2.5"); invalid for an empty or unreadable text
QVariant zahlLesen(const QString& text)
{
    // German is tried first because the grid's own cells are written that way: "1.234,50" gives
    // 1234.5. Only a text German rules reject goes to the C locale, so "2.5" gives 2.5, while
    // "1.234" is already a valid German number and gives 1234.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant();
    bool ok = false;
    double v = QLocale(QLocale::German).toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    return ok ? QVariant(v) : QVariant();
}

// Prefers the global stock module. Without one it looks for a module among the direct children of
// besitzer and creates one with that owner only if none is found, so repeated closing bookings
// from the same window don't pile up modules.
T_dataLager* lagerModul(QObject* besitzer)
{
    if (_dataLager)
        return _dataLager;
    auto* eigenes = besitzer->findChild<T_dataLager*>(QString(), Qt::FindDirectChildrenOnly);
    return eigenes ? eigenes : new T_dataLager(besitzer);
}

// Delegates to fensterbau::knopf and sets a tooltip only when a hint was given.
QPushButton* knopf(QWidget* eltern, const char* name, const QString& text, const QString& hinweis = QString())
{
    auto* b = fensterbau::knopf(eltern, QLatin1String(name), text);
    if (!hinweis.isEmpty())
        b->setToolTip(hinweis);
    return b;
}

} // namespace

// Builds the window from top to bottom: head, counting grid, actions on lines, closing booking and
// handheld export, actions on the list. The signal connections follow at the end, once the widgets
// they read exist. The employee and device boxes stay empty here and are filled in doShow.
TFInventur::TFInventur(QWidget* owner) : TFBelegfenster(owner)
{
    // the window reads and writes the count list itself: the head through
    // TInventurDaten, the lines in its counting grid; each count is saved at
    // once, so there is no "Speichern"
    Beleg_Eigener_Kopf(QStringLiteral("TFInventur"), QStringLiteral("Inventurlisten (Zähllisten)"),
                       QStringLiteral("INVENTUR_KOPF"),
                       QStringLiteral("NUMMER"));
    Nummernleiste_Aus();
    Speicherknoepfe_Aus();
    resize(1200, 720);
    // The transaction shared by the reads and writes of the count list, the employee boxes, the
    // CSV export and the handheld export. The closing booking doesn't use it but creates one of
    // its own.
    m_t = neueTransaktion(this, QStringLiteral("IBTransView"));

    // the head: number, "Liste F8", title and state, the count defaults and the barcode field
    auto* pnl_Kopf = benannt(new QWidget(this), "pnl_Kopf");
    auto* kopfSpalte = new QVBoxLayout(pnl_Kopf);
    kopfSpalte->setContentsMargins(0, 0, 0, 0);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Zählliste"), pnl_Kopf));
    edt_InventurNr = benannt(new QLineEdit(pnl_Kopf), "edt_InventurNr");
    edt_InventurNr->setMaximumWidth(90);
    btn_ListeAuswahl = knopf(pnl_Kopf, "btn_ListeAuswahl", QStringLiteral("Liste F8"));
    lbl_Titel = benannt(new QLabel(pnl_Kopf), "lbl_Titel");
    lbl_Status = benannt(new QLabel(pnl_Kopf), "lbl_Status");
    kopf->addWidget(edt_InventurNr);
    kopf->addWidget(btn_ListeAuswahl);
    kopf->addWidget(lbl_Titel, 1);
    kopf->addWidget(lbl_Status);
    kopfSpalte->addLayout(kopf);

    auto* vorgaben = new QHBoxLayout;
    // Starts with the time at which the window was built and doesn't move on by itself.
    // _Zaehlung_Eintragen takes this value for lines that have no date yet.
    dtp_Erfassungsdatum = benannt(new QDateTimeEdit(QDateTime::currentDateTime(), pnl_Kopf), "dtp_Erfassungsdatum");
    dtp_Erfassungsdatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy hh:mm"));
    dtp_Erfassungsdatum->setCalendarPopup(true);
    cb_Mitarbeiter_Erfassung = benannt(new QComboBox(pnl_Kopf), "cb_Mitarbeiter_Erfassung");
    edt_Barcode = benannt(new QLineEdit(pnl_Kopf), "edt_Barcode");
    edt_Barcode->setPlaceholderText(QStringLiteral("Barcode"));
    vorgaben->addWidget(new QLabel(QStringLiteral("Erfassungsdatum"), pnl_Kopf));
    vorgaben->addWidget(dtp_Erfassungsdatum);
    vorgaben->addWidget(new QLabel(QStringLiteral("Erfasst von"), pnl_Kopf));
    vorgaben->addWidget(cb_Mitarbeiter_Erfassung);
    vorgaben->addWidget(new QLabel(QStringLiteral("Barcode"), pnl_Kopf));
    vorgaben->addWidget(edt_Barcode);
    vorgaben->addStretch();
    kopfSpalte->addLayout(vorgaben);
    Kopf_Einsetzen(pnl_Kopf);

    // the lines: the counting grid and the list's description below it
    auto* pnl_Zaehlliste = benannt(new QWidget(this), "pnl_Zaehlliste");
    auto* v = new QVBoxLayout(pnl_Zaehlliste);
    v->setContentsMargins(0, 0, 0, 0);
    // The header labels must stand in the order of the sp... column constants, because cells are
    // written and read by constant, not by label. A new column needs its constant, its label here
    // and its cell in zeilenFuellen.
    wowgrd_InventurListe = benannt(new QTableWidget(0, spAnzahl, pnl_Zaehlliste), "wowgrd_InventurListe");
    wowgrd_InventurListe->setHorizontalHeaderLabels(
        {QStringLiteral("Nummer\n(Barcode)"), QStringLiteral("Lagerplatz"), QStringLiteral("Teileart"),
         QStringLiteral("Teile-Nr."), QStringLiteral("Teilebezeichnung"), QStringLiteral("ME"),
         QStringLiteral("Chargen-Nr."), QStringLiteral("Buchbestand"), QStringLiteral("Zählmenge"),
         QStringLiteral("Erfasst am"), QStringLiteral("Erfasst von"), QStringLiteral("Grad\nBewertung"),
         QStringLiteral("Gebucht"), QStringLiteral("Lagerbew.-Nr."), QStringLiteral("Buchungs-\nfehler"),
         QStringLiteral("Formatwert"), QStringLiteral("Formatwert gesamt\n(Zählmenge * Formatwert)")});
    // Whole-row selection matters beyond looks: Markierte_Zeilen asks for selectedRows, which
    // reports a row only when all of its cells are selected.
    wowgrd_InventurListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    wowgrd_InventurListe->setSelectionMode(QAbstractItemView::ExtendedSelection);
    wowgrd_InventurListe->verticalHeader()->hide();
    v->addWidget(wowgrd_InventurListe, 1);
    grp_Info = benannt(new QGroupBox(QStringLiteral("Info / Beschreibung"), pnl_Zaehlliste), "grp_Info");
    grp_Info->setCheckable(true);
    grp_Info->setChecked(true);
    auto* info = new QHBoxLayout(grp_Info);
    mem_FilterBeschreibung = benannt(new QPlainTextEdit(grp_Info), "mem_FilterBeschreibung");
    mem_FilterBeschreibung->setReadOnly(true);
    mem_FilterBeschreibung->setMaximumHeight(60);
    // Makes one coloured legend label. A QLabel doesn't paint its window colour unless
    // autoFillBackground is on, and the text is fixed to black so it stays readable on these
    // colours under a dark palette.
    auto legende = [&](const char* name, const QString& text, const QColor& farbe) {
        auto* l = benannt(new QLabel(text, grp_Info), name);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, farbe);
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        l->setContentsMargins(6, 2, 6, 2);
        return l;
    };
    // Both legend colours are repeated as literal values in zeilenFuellen, (242, 232, 102) for
    // free entry and (255, 74, 74) for booking errors. Change them in both places, or the legend
    // no longer explains the grid.
    lbl_Legende_EingabeFrei = legende("lbl_Legende_EingabeFrei", QStringLiteral("Eingabe frei"), QColor(242, 232, 102));
    lbl_Legende_Buchungsfehler =
        legende("lbl_Legende_Buchungsfehler", QStringLiteral("Buchungsfehler"), QColor(255, 74, 74));
    info->addWidget(mem_FilterBeschreibung, 1);
    info->addWidget(lbl_Legende_EingabeFrei);
    info->addWidget(lbl_Legende_Buchungsfehler);
    // the title folds the panel away and back
    connect(grp_Info, &QGroupBox::toggled, this, [this](bool offen) {
        mem_FilterBeschreibung->setVisible(offen);
        lbl_Legende_EingabeFrei->setVisible(offen);
        lbl_Legende_Buchungsfehler->setVisible(offen);
    });
    v->addWidget(grp_Info);
    Positionen_Eigene(pnl_Zaehlliste);

    // what is done to the marked lines, and the sum of the material lines' format values
    TKnopfzeile* zeilen = Positionsaktionen();
    btn_BuchungsdatenZuruecksetzen = zeilen->Knopf("btn_BuchungsdatenZuruecksetzen",
                                                   QStringLiteral("Buchungsdaten zurücksetzen"),
                                                   [this] { _Abschlussbuchung_Zuruecksetzen(); });
    btn_InventurdatenZuruecksetzen = zeilen->Knopf("btn_InventurdatenZuruecksetzen",
                                                   QStringLiteral("Inventurdaten zurücksetzen"),
                                                   [this] { _Inventurdaten_Zuruecksetzen(); });
    btn_ZaehlmengenNull = zeilen->Knopf("btn_ZaehlmengenNull", QStringLiteral("Zählmengen auf 0,00 setzen"),
                                        [this] { _Zaehlmengen_Null_Setzen(); });
    btn_TeilErfassen = zeilen->Knopf("btn_TeilErfassen", QStringLiteral("Artikel-/Materialdaten erfassen"),
                                     [this] { _Teil_Erfassen(); });
    zeilen->Zeile()->addWidget(new QLabel(QStringLiteral("Summe Formatwert gesamt (Material)"), pnl_Positionen));
    lbl_SummeFormatwert = benannt(new QLabel(pnl_Positionen), "lbl_SummeFormatwert");
    zeilen->Zeile()->addWidget(lbl_SummeFormatwert);
    btn_Berechnen = zeilen->Knopf("btn_Berechnen", QStringLiteral("Berechnen"),
                                  [this] { _Material_Summe_Formatwert_Gesamt(); },
                                  QStringLiteral("Summe Formatwert gesamt (Material)"));

    // the employee of the closing booking and the handheld export, above the list's actions
    auto* pnl_Abschluss = benannt(new QWidget(this), "pnl_Abschluss");
    auto* abschlussSpalte = new QVBoxLayout(pnl_Abschluss);
    abschlussSpalte->setContentsMargins(0, 0, 0, 0);
    auto* abschluss = new QHBoxLayout;
    wwDBLookupCB_Mitarbeiter_IAB = benannt(new QComboBox(pnl_Abschluss), "wwDBLookupCB_Mitarbeiter_IAB");
    abschluss->addWidget(new QLabel(QStringLiteral("Abschlussbuchung der Inventurliste - Mitarbeiter"), pnl_Abschluss));
    abschluss->addWidget(wwDBLookupCB_Mitarbeiter_IAB);
    abschluss->addStretch();
    abschlussSpalte->addLayout(abschluss);

    auto* pda = new QHBoxLayout;
    cb_PDA = benannt(new QComboBox(pnl_Abschluss), "cb_PDA");
    chk_MehrereListen = benannt(new QCheckBox(QStringLiteral("Mehrere Zähllisten exportieren ..."), pnl_Abschluss),
                                "chk_MehrereListen");
    edt_Von = benannt(new QLineEdit(pnl_Abschluss), "edt_Von");
    edt_Bis = benannt(new QLineEdit(pnl_Abschluss), "edt_Bis");
    // Matches the unticked box chk_MehrereListen. Its toggled signal comes only on a change, so
    // the starting state has to be set by hand.
    edt_Von->setEnabled(false);
    edt_Bis->setEnabled(false);
    pda->addWidget(new QLabel(QStringLiteral("PDA-Gerät"), pnl_Abschluss));
    pda->addWidget(cb_PDA);
    auto* export_ = new TKnopfzeile(this, pda, pnl_Abschluss);
    btn_ExportPDA = export_->Knopf(
        "btn_ExportPDA", QStringLiteral("Export PDA"),
        [this] {
            _PDA_Export();
            mv::vcl::messageDlg(QStringLiteral("Bitte prüfen Sie im Export-Verzeichnis die bereitgestellte Datei."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
        },
        QStringLiteral("Export der Inventur-Zählliste an ausgewähltes PDA."));
    btn_ExportAllePDAs = export_->Knopf(
        "btn_ExportAllePDAs", QStringLiteral("Export alle PDAs"),
        [this] {
            {
                // The inner block ends the wait cursor before the message box opens.
                mv::vcl::WaitCursor sanduhr;
                for (int i = 0; i < cb_PDA->count(); ++i) {
                    // exportieren takes the device from the box's current text, so choosing the
                    // entry is what directs the export. With three devices the loop runs
                    // _PDA_Export three times and leaves the last device selected.
                    cb_PDA->setCurrentIndex(i);
                    QApplication::processEvents();
                    _PDA_Export();
                }
            }
            mv::vcl::messageDlg(QStringLiteral("Bitte prüfen Sie im Export-Verzeichnis die bereitgestellten Dateien "
                                               "auf Vollzähligkeit."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
        },
        QStringLiteral("Export der Inventur-Zählliste an alle gelisteten PDAs."));
    pda->addWidget(chk_MehrereListen);
    pda->addWidget(new QLabel(QStringLiteral("Von"), pnl_Abschluss));
    pda->addWidget(edt_Von);
    pda->addWidget(new QLabel(QStringLiteral("Bis"), pnl_Abschluss));
    pda->addWidget(edt_Bis);
    pda->addStretch();
    abschlussSpalte->addLayout(pda);
    // above the row of the list's actions and the (empty) row of the saving buttons
    auto* haupt = static_cast<QVBoxLayout*>(layout());
    // Counts from the end of the main layout: with five items the panel goes in at index 3, in
    // front of the last two. The static_cast is unchecked and relies on the window's layout being
    // a QVBoxLayout; another row added at the bottom earlier would shift the position.
    haupt->insertWidget(haupt->count() - 2, pnl_Abschluss);

    // the list's actions; "Drucken" is the output button
    TKnopfzeile* liste = Belegaktionen();
    btn_Aktualisieren = liste->Knopf("btn_Aktualisieren", QStringLiteral("Aktualisieren"), [this] { _Aktualisieren(); });
    // Minus one means no list to copy from; "Kopieren" passes the open list's number through the
    // same method.
    btn_NeueListe = liste->Knopf("btn_NeueListe", QStringLiteral("Neue Zählliste"), [this] { Neue_Liste(-1); });
    btn_Kopieren = liste->Knopf("btn_Kopieren", QStringLiteral("Kopieren"), [this] {
        if (m_kopf.Nummer <= 0) {
            mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie zunächst die gewünschte Inventurzählliste aus."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            return;
        }
        Neue_Liste(m_kopf.Nummer);
    });
    btn_Erledigt = liste->Knopf("btn_Erledigt", QStringLiteral("Erledigt"),
                                [this] { _Status_Erledigt_Setzen(QStringLiteral("J")); });
    // the drop-down beside "Erledigt" and the list's menu open a done list again
    btn_ErledigtAuswahl = benannt(new QToolButton(this), "btn_ErledigtAuswahl");
    btn_ErledigtAuswahl->setPopupMode(QToolButton::InstantPopup);
    auto* erledigtMenue = new QMenu(btn_ErledigtAuswahl);
    auto* zuruecksetzen = erledigtMenue->addAction(QStringLiteral("Erledigt-Status zurücksetzen"));
    zuruecksetzen->setObjectName(QStringLiteral("pmi_ErledigtZuruecksetzen_Knopf"));
    connect(zuruecksetzen, &QAction::triggered, this,
            [this] { mv::vcl::guarded([this] { _Status_Erledigt_Setzen(QStringLiteral("N")); }); });
    btn_ErledigtAuswahl->setMenu(erledigtMenue);
    // Inserted by the position of "Erledigt", not appended, so the drop-down stays next to its
    // button even if the buttons before it change.
    liste->Zeile()->insertWidget(liste->Zeile()->indexOf(btn_Erledigt) + 1, btn_ErledigtAuswahl);
    btn_Loeschen = liste->Knopf("btn_Loeschen", QStringLiteral("Löschen"), [this] { _Inventurliste_Loeschen(); });
    btn_Abschlussbuchung = liste->Knopf(
        "btn_Abschlussbuchung", QStringLiteral("Abschlussbuchung ausführen"), [this] { _Inventur_Abschlussbuchung(true); },
        QStringLiteral("Startet den abschließenden Buchungslauf der erfassten Daten der Inventur-Zählliste und "
                       "übernimmt die Buchung in die Lagerbewegung."));
    Ausgabe_Anbieten("btn_Drucken", QStringLiteral("Drucken"));
    // A second pointer to the inherited output button, not a button of its own. It is taken after
    // Ausgabe_Anbieten has set that button up.
    btn_Drucken = btn_Ausgabe;

    connect(btn_ListeAuswahl, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            // The selection form is fetched from the registry by name. If no form is registered
            // under that name, the user gets the notice from _Listendienst_Fehlt and the open list
            // stays as it is.
            if (!Formularregister().vorhanden(QStringLiteral("TFInventurListe"))) {
                _Listendienst_Fehlt();
                return;
            }
            auto* f = Formularregister().erzeugen(QStringLiteral("TFInventurListe"), this);
            if (!f)
                return;
            f->showModal();
            // The choice has to be read before free() gives the form up. A property that was never
            // set converts to 0, and only numbers above 0 open a list, so closing the form without
            // a choice changes nothing.
            const int nr = f->property("Gewaehlte_Nummer").toInt();
            f->free();
            if (nr > 0)
                _Inventurliste_Oeffnen(nr);
        });
    });
    connect(chk_MehrereListen, &QCheckBox::toggled, this, [this](bool an) {
        edt_Von->setEnabled(an);
        edt_Bis->setEnabled(an);
    });
    // editingFinished comes on Return and also when the field loses focus. Comparing with the open
    // number avoids a reload on merely leaving the field: with list 12 open, "12" does nothing and
    // "15" opens list 15. Text that isn't a whole number is ignored.
    connect(edt_InventurNr, &QLineEdit::editingFinished, this, [this] {
        mv::vcl::guarded([this] {
            bool ok = false;
            const int nr = edt_InventurNr->text().trimmed().toInt(&ok);
            if (ok && nr != m_kopf.Nummer)
                _Inventurliste_Oeffnen(nr);
        });
    });
    connect(edt_Barcode, &QLineEdit::editingFinished, this, [this] { mv::vcl::guarded([this] { _Barcode_Auswerten(); }); });
    // cellChanged is also raised when the program itself sets cells. m_fuellen holds those back
    // while zeilenFuellen runs; without it, each refill would save lines and start the next
    // refill. Only the count and the grade are open to typing, so other columns are ignored.
    connect(wowgrd_InventurListe, &QTableWidget::cellChanged, this, [this](int r, int c) {
        if (!m_fuellen && (c == spMenge || c == spGrad))
            mv::vcl::guarded([this, r] { _Zaehlung_Eintragen(r); });
    });
    wowgrd_InventurListe->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* csv = new QAction(QStringLiteral("CSV-Export"), wowgrd_InventurListe);
    csv->setObjectName(QStringLiteral("pmi_CSVExport"));
    wowgrd_InventurListe->addAction(csv);
    connect(csv, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _CSV_Export(); }); });
    // Adds a command to the grid's context menu, which lists the grid's actions in the order they
    // were added. The connected lambda keeps its own copy of f, because the parameter is gone by
    // the time the command is chosen.
    auto befehl = [this](const char* name, const QString& text, std::function<void()> f) {
        auto* a = new QAction(text, wowgrd_InventurListe);
        a->setObjectName(QLatin1String(name));
        wowgrd_InventurListe->addAction(a);
        connect(a, &QAction::triggered, this, [f] { mv::vcl::guarded(f); });
        return a;
    };
    pmi_FormatwertAendern = befehl("pmi_FormatwertAendern", QStringLiteral("Formatwert für Materialeintrag ändern"),
                                   [this] { _Formatwert_Aendern(); });
    pmi_FormatwerteErmitteln = befehl("pmi_FormatwerteErmitteln",
                                      QStringLiteral("Aktuelle Formatwerte ermitteln und eintragen"),
                                      [this] { _Formatwerte_Ermitteln(); });
    pmi_FormatwerteGesamt = befehl("pmi_FormatwerteGesamt", QStringLiteral("Formatwerte gesamt eintragen"),
                                   [this] { _Formatwerte_Gesamt_Setzen(); });
    pmi_ErledigtZuruecksetzen = befehl("pmi_ErledigtZuruecksetzen", QStringLiteral("Erledigt-Status zurücksetzen"),
                                       [this] { _Status_Erledigt_Setzen(QStringLiteral("N")); });
    pmi_InventurlisteLoeschen = befehl("pmi_InventurlisteLoeschen", QStringLiteral("Inventurzählliste löschen"),
                                       [this] { _Inventurliste_Loeschen(); });
    pmi_FormatwertAendern->setEnabled(false);
    // only a material line takes a format value of its own
    connect(wowgrd_InventurListe, &QTableWidget::currentCellChanged, this, [this](int r) {
        // The row is checked against m_zeilen because this signal can arrive while the grid and
        // the list differ in length, and with -1 when no cell is current. _Formatwert_Aendern
        // repeats the same conditions before it acts.
        pmi_FormatwertAendern->setEnabled(r >= 0 && r < m_zeilen.size() && !m_zeilen[r].Kopfzeile()
                                          && m_zeilen[r].TeileArt == QLatin1String("M"));
    });
    connect(wowgrd_InventurListe->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { mv::vcl::guarded([this, c] { _Stammformular_Oeffnen(c); }); });
}

// Runs the export query for the open list in a transaction begun for it and hands the open query
// to the global data module, which does the writing. The steps depend on their order: the query is
// read while open, then closed, and the transaction is committed last.
void TFInventur::_CSV_Export()
{
    if (m_kopf.Nummer < 0 || !_dataGlobal)
        return;
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    auto q = abfrage(m_t, TInventurDaten::Export_Sql(), {{QStringLiteral("iNummer_Inventur_Kopf"), m_kopf.Nummer}});
    q->open();
    // The subject ends in day, month, two-digit year and the time down to the second, so exports
    // made in different seconds of a day get different names.
    const QString betreff =
        QStringLiteral("Inventur_Zaehlliste_") + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyy_hhmmss"));
    _Ergebnis_Zeigen(_dataGlobal->_Daten_Exportieren(q.get(), betreff), QStringLiteral("_Daten_Exportieren"));
    q->close();
    ta.festschreiben();
}

// Opens the master form for the part in the current line. The clicked header only has to be the
// part type or part number column; which part is meant comes from the current row. A line without
// a part number, or with a type other than "M" or "A", opens nothing.
void TFInventur::_Stammformular_Oeffnen(int Spalte)
{
    const int r = wowgrd_InventurListe->currentRow();
    if ((Spalte != spTeileart && Spalte != spTeileNr) || r < 0 || r >= m_zeilen.size())
        return;
    const TInventurZeile& z = m_zeilen[r];
    if (z.TeileNr.trimmed().isEmpty())
        return;
    if (z.TeileArt == QLatin1String("M"))
        _Material_Oeffnen_Text(z.TeileNr);
    else if (z.TeileArt == QLatin1String("A"))
        _Artikel_Oeffnen_Mit_Owner(nullptr, z.TeileNr, -1, -1);
}

TFInventur::~TFInventur() = default;

void TFInventur::keyPressEvent(QKeyEvent* e)
{
    // Only plain F8 is taken, so combinations with Shift, Ctrl or Alt go on to the base class.
    // click() has no effect on a disabled button, so the key obeys the same state as the mouse.
    if (e->key() == Qt::Key_F8 && e->modifiers() == Qt::NoModifier) {
        btn_ListeAuswahl->click();
        return;
    }
    TFBelegfenster::keyPressEvent(e);
}

// Refills the boxes on each show, which also puts both employee boxes back to the blank entry. The
// devices and the export folder come from the standard ini file.
void TFInventur::doShow()
{
    TFBelegfenster::doShow();
    mitarbeiterFuellen(cb_Mitarbeiter_Erfassung);
    mitarbeiterFuellen(wwDBLookupCB_Mitarbeiter_IAB);
    const TPdaEinstellungen e = TPdaExport::_PDA_Geraete_Einlesen(TObjekteDM::Standard_Ini_Datei());
    cb_PDA->clear();
    cb_PDA->addItems(e.Geraete);
    // Only an empty folder is replaced, so a value put into PDA_Ordner before the window is shown
    // wins over the ini file.
    if (PDA_Ordner.isEmpty())
        PDA_Ordner = e.Ordner;
}

// The blank first entry with the value -1 means "no employee" and is added before the database is
// asked. If that read fails, the error is reported where the global data module exists, and the
// box still holds the blank entry.
void TFInventur::mitarbeiterFuellen(QComboBox* box)
{
    box->clear();
    box->addItem(QString(), -1);
    try {
        _Mitarbeiter_Fuellen(box, m_t);
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFInventur._Mitarbeiter_Laden()"),
                                        QStringLiteral("Problem beim Ermitteln der Mitarbeiter."), fehlerText(e), &e);
    }
}

// Gives the chosen employee number, or -1 for a blank text. Callers treat a negative number as
// "none chosen".
int TFInventur::persNr(QComboBox* box) const
{
    return box->currentText().trimmed().isEmpty() ? -1 : box->currentData().toInt();
}

bool TFInventur::_Inventurliste_Oeffnen(int Nummer)
{
    // The inherited Laden works with a text key; Kopf_Laden turns it back into a number. An empty
    // key means "close the list", which _Inventurliste_Loeschen uses.
    return Laden(QString::number(Nummer));
}

// Loads the head for a key and tells by its result whether the list could be opened. An empty key
// is a valid request that leaves no list open, so it returns true.
bool TFInventur::Kopf_Laden(const QString& Schluessel)
{
    if (Schluessel.isEmpty()) {
        // no list open
        m_kopf = TInventurKopf();
        m_zeilen.clear();
        edt_InventurNr->clear();
        lbl_Titel->clear();
        lbl_Status->clear();
        return true;
    }
    bool zahl = false;
    const int nummer = Schluessel.toInt(&zahl);
    // The head is read into a local copy first. If the key isn't a number or the list can't be
    // read, m_kopf, the title and the state still describe the list that was open before.
    TInventurKopf k;
    if (!zahl || !TInventurDaten(m_t)._Kopf_Lesen(nummer, k)) {
        mv::vcl::messageDlg(QStringLiteral("Die Inventurzählliste %1 kann nicht geöffnet werden.").arg(Schluessel),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    m_kopf = k;
    edt_InventurNr->setText(QString::number(k.Nummer));
    kopfZeigen();
    return true;
}

// Reads the open list's lines into m_zeilen and redraws the grid from them at once. The rest of
// the class relies on grid row r and m_zeilen[r] being the same line, so neither may be sorted or
// shortened alone.
void TFInventur::Positionen_Lesen()
{
    mv::vcl::WaitCursor sanduhr;
    m_zeilen = m_kopf.Nummer > 0 ? TInventurDaten(m_t)._Zeilen_Lesen(m_kopf.Nummer) : QList<TInventurZeile>();
    zeilenFuellen();
}

// The key of a position is its line number, not its grid row, so it still names the same line
// after a reload. Without a current line it is empty.
QString TFInventur::Aktuelle_Position() const
{
    const int nr = Zeilennummer(wowgrd_InventurListe->currentRow());
    return nr > 0 ? QString::number(nr) : QString();
}

QStringList TFInventur::Gewaehlte_Positionen() const
{
    QStringList l;
    for (int nr : Markierte_Zeilen())
        l << QString::number(nr);
    if (l.isEmpty() && !Aktuelle_Position().isEmpty())
        l << Aktuelle_Position();
    return l;
}

// Rereads the head and the lines of the open list, and is the closing step of the commands that
// write. It renews m_zeilen, so references into that list must not be used after the call; take
// the line number out first.
void TFInventur::_Aktualisieren()
{
    if (m_kopf.Nummer <= 0)
        return;
    mv::vcl::WaitCursor sanduhr;
    TInventurDaten(m_t)._Kopf_Lesen(m_kopf.Nummer, m_kopf);
    kopfZeigen();
    Positionen_Laden();
}

void TFInventur::kopfZeigen()
{
    lbl_Titel->setText(m_kopf.Listenart() + QStringLiteral(": ")
                       + (m_kopf.Titel.trimmed().isEmpty() ? QStringLiteral("<Kein Name/Titel>") : m_kopf.Titel));
    mem_FilterBeschreibung->setPlainText(m_kopf.FilterBeschreibung);
    // Only the value "J" counts as closed; any other content, an empty one included, is shown as
    // open.
    lbl_Status->setText(m_kopf.Erledigt == QLatin1String("J") ? QStringLiteral("Status: Erledigt / Geschlossen")
                                                               : QStringLiteral("Status: Offen"));
}

// Opens the dialog for a new list; KopieVon is the list to copy or -1 for none. The properties
// must be set before showModal and the new number read before free(). A result of 0 or less means
// no list came about, and the open one stays.
void TFInventur::Neue_Liste(int KopieVon)
{
    auto* f = Formularregister().erzeugen(QStringLiteral("TFInventur_Zaehlliste"), this);
    if (!f)
        return;
    f->setProperty("Modus", 1);
    f->setProperty("Kopie_Von_Nr", KopieVon);
    f->showModal();
    const int nr = f->property("Listennummer").toInt();
    f->free();
    if (nr > 0)
        _Inventurliste_Oeffnen(nr);
}

void TFInventur::zeilenFuellen()
{
    // Must be set before the first cell is written and cleared after the last. While it is true,
    // the cellChanged handler saves nothing; if it stayed true, typed counts would no longer be
    // saved.
    m_fuellen = true;
    const bool erledigt = m_kopf.Erledigt == QLatin1String("J");
    wowgrd_InventurListe->setRowCount(m_zeilen.size());
    for (int r = 0; r < m_zeilen.size(); ++r) {
        const TInventurZeile& z = m_zeilen[r];
        const bool kopfzeile = z.Kopfzeile();
        // Creates a cell and gives it to the table, which owns it and deletes the item that stood
        // there. The lambda uses the loop's current line by reference, so it is valid only within
        // this pass.
        auto zelle = [&](int c, const QString& text, bool editierbar = false) {
            auto* it = new QTableWidgetItem(text);
            Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            // Four conditions must hold for typing: the column asks for it, the line isn't a
            // heading, the list isn't done and the line isn't booked. So on an open list a line
            // with GebuchtErledigt "J" stays locked while its unbooked neighbours take input.
            if (editierbar && !kopfzeile && !erledigt && z.GebuchtErledigt != QLatin1String("J"))
                f |= Qt::ItemIsEditable;
            it->setFlags(f);
            // the count columns and the error column stand out in bold
            if (c == spFehler || c == spMenge || c == spDatum || c == spPersNr || c == spGrad) {
                QFont fett = it->font();
                fett.setBold(true);
                it->setFont(fett);
            }
            // The heading's colours are tested first, so a heading line never takes the error or
            // entry colour.
            if (kopfzeile) {
                it->setForeground(Qt::gray);
                it->setBackground(QColor(221, 230, 236));
            } else if (c == spFehler && z.FehlerNr > 0) {
                it->setBackground(QColor(255, 74, 74));  // legend "Buchungsfehler"
            } else if ((c == spMenge || c == spDatum || c == spPersNr || c == spGrad)
                       && z.GebuchtErledigt != QLatin1String("J")) {
                it->setBackground(QColor(242, 232, 102));  // legend "Eingabe frei"
            }
            wowgrd_InventurListe->setItem(r, c, it);
        };
        zelle(spNummer, QString::number(z.Nummer));
        // A heading shows the whole path of the location and falls back to the plain name if the
        // path is empty; an ordinary line shows just the name.
        zelle(spLagerort, kopfzeile ? (z.LagerortPfad.isEmpty() ? z.Lagerort : z.LagerortPfad) : z.Lagerort);
        zelle(spTeileart, z.TeileArt);
        zelle(spTeileNr, z.TeileNr);
        zelle(spBezeichnung, z.Bezeichnung);
        zelle(spEinheit, z.MengEinh);
        zelle(spCharge, kopfzeile ? QString() : QString::number(z.ChargenNummer));
        zelle(spBestand, kopfzeile ? QString() : zahl(z.Bestand));
        // An empty cell means "not counted yet", while a counted zero shows as "0,00". The
        // validity of Menge carries this difference, so don't test the number for zero instead.
        zelle(spMenge, z.Menge.isValid() ? zahl(z.Menge.toDouble()) : QString(), true);
        zelle(spDatum, z.ErfasstDatum.isValid() ? z.ErfasstDatum.toString(QStringLiteral("dd.MM.yyyy hh:mm")) : QString());
        zelle(spPersNr, z.ErfasstPersNr > 0 ? QString::number(z.ErfasstPersNr) : QString());
        zelle(spGrad, kopfzeile ? QString() : zahl(z.BewertungGrad), true);
        zelle(spGebucht, kopfzeile ? QString() : z.GebuchtErledigt);
        zelle(spLagerbew, z.LagerbewNummer > 0 ? QString::number(z.LagerbewNummer) : QString());
        zelle(spFehler, z.FehlerNr > 0 ? QString::number(z.FehlerNr) : QString());
        zelle(spFormatwert, kopfzeile ? QString() : betrag(z.Formatwert));
        zelle(spFormatwertGesamt, kopfzeile ? QString() : betrag(z.FormatwertGesamt));
    }
    m_fuellen = false;
}

// Turns a grid row into its line number, or -1 for a row outside the list. Callers keep this
// number over a reload, because row positions may change.
int TFInventur::Zeilennummer(int Zeile) const
{
    return Zeile >= 0 && Zeile < m_zeilen.size() ? m_zeilen[Zeile].Nummer : -1;
}

// Line numbers of the marked rows, in the order the selection model reports them, which need not
// be the order on screen. Heading lines are included if they are marked.
QList<int> TFInventur::Markierte_Zeilen() const
{
    QList<int> nummern;
    const auto auswahl = wowgrd_InventurListe->selectionModel()->selectedRows();
    for (const QModelIndex& i : auswahl)
        if (i.row() < m_zeilen.size())
            nummern << m_zeilen[i.row()].Nummer;
    return nummern;
}

// Saves a line as soon as its count or grade has been typed. Both cells are read whichever one
// changed, and TInventurDaten stores or refuses the entry. Both cells exist because zeilenFuellen
// creates an item for each column of each row.
void TFInventur::_Zaehlung_Eintragen(int Zeile)
{
    if (Zeile < 0 || Zeile >= m_zeilen.size())
        return;
    TInventurZeile& z = m_zeilen[Zeile];
    const QVariant menge = zahlLesen(wowgrd_InventurListe->item(Zeile, spMenge)->text());
    const QVariant grad = zahlLesen(wowgrd_InventurListe->item(Zeile, spGrad)->text());
    // the defaults fill an empty date and employee
    QDateTime datum = z.ErfasstDatum.isValid() ? z.ErfasstDatum : dtp_Erfassungsdatum->dateTime();
    // A line that already has an employee keeps him when it is corrected: with 7 stored and 12 in
    // the box, 7 is saved again. A line without one gets 12, and a blank box turns from -1 into 0.
    int pers = z.ErfasstPersNr > 0 ? z.ErfasstPersNr : qMax(0, persNr(cb_Mitarbeiter_Erfassung));
    QString meldung;
    TInventurDaten d(m_t);
    // The message appears only if the save was refused and there is a reason to show; a refusal
    // without text stays silent.
    if (!d._Zaehlung_Speichern(z.Nummer, menge, datum, pers, grad, meldung) && !meldung.isEmpty())
        mv::vcl::messageDlg(meldung, mv::vcl::MsgType::Information, mv::vcl::mbOK);
    // Copied because z refers into m_zeilen, which the reload replaces. The reload also follows a
    // refused entry, so the grid goes back to the stored values.
    const int nr = z.Nummer;
    _Aktualisieren();
    // The line is looked up again by its number, since its row may have changed, and the cursor
    // goes to its count cell.
    for (int r = 0; r < m_zeilen.size(); ++r)
        if (m_zeilen[r].Nummer == nr)
            wowgrd_InventurListe->setCurrentCell(r, spMenge);
}

void TFInventur::_Barcode_Auswerten()
{
    // The text is taken before the field is cleared. Clearing it here makes room for the next
    // scan, and it also matters when the message below takes the focus: that raises
    // editingFinished once more, and the empty field then ends the second call at once.
    const QString text = edt_Barcode->text();
    if (text.trimmed().isEmpty() || m_zeilen.isEmpty())
        return;
    edt_Barcode->clear();
    const int nr = TInventurDaten::Barcode_Zeilennummer(text);
    for (int r = 0; r < m_zeilen.size(); ++r)
        if (m_zeilen[r].Nummer == nr) {
            wowgrd_InventurListe->setCurrentCell(r, spMenge);
            return;
        }
    // Row 0 exists because an empty list has already returned above. The cursor goes to the first
    // line, so it doesn't stay on the line of an earlier scan.
    wowgrd_InventurListe->setCurrentCell(0, spMenge);
    mv::vcl::messageDlg(QStringLiteral("Es wurde kein gültiger Satz gefunden."), mv::vcl::MsgType::Information,
                        mv::vcl::mbOK);
}

// Reopens the marked lines for correction after a closing booking. The line numbers are gathered
// before the question is asked, and the reload afterwards unlocks the cells that zeilenFuellen
// finds no longer booked.
void TFInventur::_Abschlussbuchung_Zuruecksetzen()
{
    const QList<int> markiert = Markierte_Zeilen();
    if (markiert.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Für das Zurücksetzen der Abschlussbuchung markieren Sie\r\nbitte die "
                                           "entsprechenden Teile in der Inventurliste."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie für die markierten Teile die Abschlussbuchung\r\nzurücksetzen und "
                                           "für eine Korrektureingabe wieder eröffnen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    TInventurDaten(m_t)._Buchungsdaten_Zuruecksetzen(markiert);
    _Aktualisieren();
}

// Follows the same pattern as _Abschlussbuchung_Zuruecksetzen but goes further: it resets the
// entered stocktaking data, and its question warns that a closing booking already made is reset
// with it.
void TFInventur::_Inventurdaten_Zuruecksetzen()
{
    const QList<int> markiert = Markierte_Zeilen();
    if (markiert.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Für das Zurücksetzen der Buchungsdaten markieren Sie die Teile in der "
                                           "Inventurliste aus."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie für die markierten Teile die Buchungsdaten zurücksetzen? Ist "
                                           "bereits eine Abschlussbuchung erfolgt, wird diese ebenfalls zurückgesetzt."),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    TInventurDaten(m_t)._Inventurdaten_Zuruecksetzen(markiert);
    _Aktualisieren();
}

void TFInventur::_Zaehlmengen_Null_Setzen()
{
    if (m_kopf.Nummer <= 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Es werden jetzt alle nicht gezählten Bestände dieser\r\nInventurliste mit der "
                                           "Zählmenge 0,00 belegt.\r\n\r\nMöchten Sie den Vorgang fortsetzen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // Asked before anything is written. The answer is only remembered here and takes effect after
    // the zero counts have been stored.
    const bool buchen = mv::vcl::messageDlg(QStringLiteral("Möchten Sie im Anschluss automatisch die Abschlussbuchung "
                                                           "durchführen?\r\nSie können diese auch zu einem späteren "
                                                           "Zeitpunkt durchführen."),
                                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
                        == mv::vcl::mrYes;
    // An employee is required because his number is stored with the zero counts. Stopping here
    // leaves the list unchanged, even though both questions have been answered.
    if (persNr(cb_Mitarbeiter_Erfassung) < 0) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie den Mitarbeiter an, der die Erfassung durchführt."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        cb_Mitarbeiter_Erfassung->setFocus();
        return;
    }
    try {
        TInventurDaten(m_t)._Zaehlmengen_Null_Setzen(m_kopf.Nummer, dtp_Erfassungsdatum->dateTime(),
                                                     persNr(cb_Mitarbeiter_Erfassung));
    } catch (const std::exception& e) {
        mv::vcl::messageDlg(QStringLiteral("Beim 0-Setzen der nicht gezählten Bestände ist ein Problem aufgetreten:\r\n")
                                + fehlerText(e)
                                + QStringLiteral("\r\n\r\nSollten Sie die automatische Abschlussbuchung im Anschluss "
                                                 "gewählt haben,\r\nwird diese nicht durchgeführt."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        // After a failure the grid is reloaded to show what is really stored, and the return keeps
        // the closing booking from running on a list whose zero counts are incomplete.
        _Aktualisieren();
        return;
    }
    // Passes false because the user has already agreed above; the employee for the closing booking
    // is still demanded there.
    if (buchen)
        _Inventur_Abschlussbuchung(false);
    // Needed even after the booking, which reloads only if it really ran. If it stops because its
    // employee is missing, this call is the one that shows the new zero counts.
    _Aktualisieren();
}

// Runs the closing booking for the open list. Fragen switches only the confirmation; the check for
// an open list and for the employee applies to both callers.
void TFInventur::_Inventur_Abschlussbuchung(bool Fragen)
{
    if (m_kopf.Nummer <= 0)
        return;
    if (Fragen
        && mv::vcl::messageDlg(QStringLiteral("Möchten Sie die Abschlussbuchung der Inventurliste jetzt ausführen?\r\n\r\n"
                                              "Bitte beachten Sie, dass dieser Vorgang gegebenenfalls einen längeren\r\n"
                                              "Zeitraum in Anspruch nehmen kann. Bitte unterbrechen Sie anschließend\r\n"
                                              "nicht den Vorgang der Abschlussbuchung."),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    if (wwDBLookupCB_Mitarbeiter_IAB->currentText().trimmed().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie den Mitarbeiter an, der die Abschlussbuchung durchführt."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        wwDBLookupCB_Mitarbeiter_IAB->setFocus();
        return;
    }
    // Declared outside the block so the result outlives the wait cursor and the booking's
    // transaction, and the messages can follow the reload.
    TAbschlussErgebnis e;
    {
        mv::vcl::WaitCursor sanduhr;
        auto* t = neueTransaktion(this, QStringLiteral("ta_Abschluss"));
        TInventurAbschluss a(lagerModul(this), t);
        // Called for the steps of the run to let the window repaint and handle waiting events.
        // User input is handled there too, so code reachable from the window can run in the middle
        // of the booking.
        a.Anzeige = [](const TAbschlussSchritt&) { QApplication::processEvents(); };
        TAbschlussArt art;
        art.Bewertungsgrad = true;
        art.FormCaption = caption();
        art.FormKlasse = className();
        // The booking takes a set of lists; here it gets exactly one. The employee can't come from
        // the blank entry, because an empty box has already ended the method.
        e = a._Abschlussbuchung({m_kopf.Nummer}, persNr(wwDBLookupCB_Mitarbeiter_IAB), art);
        delete t;
    }
    // The reload comes before the messages, so the error numbers and red cells are already in the
    // grid when the user is asked to check them. A general message and the notice about booking
    // errors can both appear, one after the other.
    _Aktualisieren();
    if (!e.Meldung.isEmpty())
        mv::vcl::messageDlg(e.Meldung, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    if (e.Fehler > 0)
        mv::vcl::messageDlg(QStringLiteral("Beim Durchführen der Abschlussbuchung sind Buchungsfehler aufgetreten.\r\n"
                                           "Möglicherweise sind die angegebenen Artikel nicht als Lagerteile definiert."
                                           "\r\n\r\nBitte prüfen Sie die entsprechenden Einträge der Inventurzählliste."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

// "J" closes the list; any other value, in practice "N", opens it again.
void TFInventur::_Status_Erledigt_Setzen(const QString& Wert)
{
    if (m_kopf.Nummer <= 0)
        return;
    const bool erledigt = Wert == QLatin1String("J");
    const QString frage = erledigt ? QStringLiteral("Hiermit wird der Status der Inventurzählliste\r\nauf Erledigt / "
                                                    "Geschlossen gesetzt.\r\n\r\nMöchten Sie den Vorgang fortsetzen?")
                                   : QStringLiteral("Hiermit wird der Status der Inventurzählliste zurückgesetzt.\r\n\r\n"
                                                    "Möchten Sie den Vorgang fortsetzen?");
    if (mv::vcl::messageDlg(frage, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    // Writes only if the state really changes. Closing a list that is already closed still asks
    // and reloads, but leaves the record untouched.
    if ((m_kopf.Erledigt == QLatin1String("J")) != erledigt)
        TInventurDaten(m_t)._Erledigt_Setzen(m_kopf.Nummer, erledigt);
    _Aktualisieren();
}

// Asks with a warning for recent lists and a plain question for older ones. In 2030 the limit is
// 2024: a list from 2025 gets the warning, one from 2024 the plain question. The age changes only
// the wording, since a "Ja" deletes in both cases.
void TFInventur::_Inventurliste_Loeschen()
{
    if (m_kopf.Nummer <= 0)
        return;
    const QString frage =
        m_kopf.Jahr > QDate::currentDate().year() - 6
            ? QStringLiteral("Achtung!\r\n\r\nDie Inventur-Zählliste ist aus dem Jahr %1 und weniger als 6 Jahre alt.")
                      .arg(m_kopf.Jahr)
                  + QStringLiteral("\r\n\r\nMöchten Sie fortsetzen?")
            : QStringLiteral("Möchten Sie die Inventur-Zählliste mit der Nummer %1 wirklich löschen?").arg(m_kopf.Nummer);
    if (mv::vcl::messageDlg(frage,
                            m_kopf.Jahr > QDate::currentDate().year() - 6 ? mv::vcl::MsgType::Warning
                                                                          : mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // If the deletion reports a failure, the list stays open. Only after success does the empty
    // key lead Kopf_Laden to clear the head and the lines.
    if (!_Ergebnis_Zeigen(TInventurDaten(m_t)._Liste_Loeschen(m_kopf.Nummer),
                          QStringLiteral("TFInventur._Inventurliste_Loeschen()")))
        return;
    Laden(QString());
}

void TFInventur::_Teil_Erfassen()
{
    if (m_kopf.Nummer <= 0) {
        mv::vcl::messageDlg(QStringLiteral("Es ist derzeit keine Inventurzählliste aktiv."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    // the stock shown in the dialog is that of the current line's location
    const int r = wowgrd_InventurListe->currentRow();
    // Location number 0 is valid; only a negative one means "no location". Without a usable
    // current line the dialog starts with -1 and an empty name.
    const bool ortDa = r >= 0 && r < m_zeilen.size() && m_zeilen[r].LagerortNr >= 0;
    auto* d = mv::vcl::createForm<TFInventur_DatenErfassung>(this);
    d->Listennummer = m_kopf.Nummer;
    d->Titel = m_kopf.Titel;
    d->LagerortNr = ortDa ? m_zeilen[r].LagerortNr : -1;
    d->LagerortName = ortDa ? m_zeilen[r].Lagerort : QString();
    d->showModal();
    // All results are copied before free(), because the dialog must not be touched afterwards. The
    // location is read back from the dialog rather than taken from the line, so a change made
    // there counts.
    const bool abgebrochen = d->Abgebrochen;
    const QString art = d->Teil().TeileArt;
    const QString nr = d->edt_TeileNr->text().trimmed();  // read again and found on "Übernehmen"
    const int ort = d->LagerortNr;
    d->free();
    if (!abgebrochen) {
        // Holds either the reason given by _Teil_Hinzufuegen or the text of an exception, so both
        // ways end in the same message box. An empty text means there is nothing to report.
        QString meldung;
        try {
            TInventurDaten(m_t)._Teil_Hinzufuegen(m_kopf.Nummer, art, nr, ort, meldung);
        } catch (const std::exception& e) {
            meldung = QStringLiteral("Das ausgewählte Teil konnte nicht in die Inventur-Zählliste übernommen werden.\r\n")
                      + fehlerText(e);
        }
        if (!meldung.isEmpty())
            mv::vcl::messageDlg(meldung, mv::vcl::MsgType::Information, mv::vcl::mbOK);
    }
    // Also runs after a cancelled dialog, so the grid is current in each case.
    _Aktualisieren();
}

// Prints the whole open list, whatever is marked, by passing all its line numbers to the print
// service with the two reports on offer. Nothing happens for an empty list or if no print service
// is present.
void TFInventur::_Drucken()
{
    if (m_zeilen.isEmpty() || !_Listendienst_Da(Listendienste().Drucken))
        return;
    QStringList nummern;
    for (const TInventurZeile& z : m_zeilen)
        nummern << QString::number(z.Nummer);
    Listendienste().Drucken(this, {QStringLiteral("InventurZaehlliste;1"), QStringLiteral("Artikeletiketten_Inventur;1")},
                            nummern);
}

// Exports the list open in the window for the device chosen in cb_PDA. The flag meldung decides
// two things: true exports the marked lines and reports the outcome, false exports all lines and
// speaks up only on failure. The result is true if a file name came back.
bool TFInventur::exportieren(bool meldung)
{
    TPdaExport x(m_t);
    QString text;
    const QString geraet = cb_PDA->currentText();
    QString datei;
    // A list made only of headings has an export of its own, for which marked lines play no part.
    if (m_kopf.NurKopfliste == QLatin1String("J")) {
        datei = x._PDA_Export_Kopfliste(PDA_Ordner, geraet, m_kopf.Nummer, text);
    } else {
        QList<int> zeilen = Markierte_Zeilen();
        if (!meldung) {
            zeilen.clear();
            for (const TInventurZeile& z : m_zeilen)
                zeilen << z.Nummer;
        }
        datei = x._PDA_Export_Zaehlliste(PDA_Ordner, geraet, m_kopf.Nummer, zeilen, text);
    }
    // With meldung false, a successful export stays silent so a range of lists runs through
    // without stops. A failure, recognised by the empty file name, is shown either way as long as
    // there is a text.
    if ((meldung || datei.isEmpty()) && !text.isEmpty())
        mv::vcl::messageDlg(text, datei.isEmpty() ? mv::vcl::MsgType::Error : mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
    return !datei.isEmpty();
}

// Exports the open list or, with "Mehrere Zähllisten" ticked, each existing list in the range from
// "Von" to "Bis".
void TFInventur::_PDA_Export()
{
    if (!chk_MehrereListen->isChecked()) {
        if (m_kopf.Nummer > 0)
            exportieren(true);
        return;
    }
    edt_Von->setText(edt_Von->text().trimmed());
    edt_Bis->setText(edt_Bis->text().trimmed());
    int von = 0, bis = 0;
    bool fehler = false;
    // The check fills von and bis and returns a text if the range can't be used; fehler picks the
    // kind of message. The numbers count only if that text is empty.
    const QString m = TPdaExport::Bereich_Pruefen(edt_Von->text(), edt_Bis->text(), von, bis, fehler);
    if (!m.isEmpty()) {
        mv::vcl::messageDlg(m, fehler ? mv::vcl::MsgType::Error : mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    TPdaExport x(m_t);
    // Both ends are included. For 10 to 12 with no list 11, lists 10 and 12 are exported and 11 is
    // skipped.
    for (int nr = von; nr <= bis; ++nr) {
        QApplication::processEvents();
        const TErgebnis<bool> da = x._Exist_InventurZaehlliste(nr);
        // The order of the tests matters: the value of da is read only after its result has proved
        // good. The list must then be opened in the window, because exportieren works from m_kopf
        // and m_zeilen. The last list opened stays on screen.
        if (!_Ergebnis_Zeigen(da, QStringLiteral("_Exist_InventurZaehlliste")) || !*da || !_Inventurliste_Oeffnen(nr))
            continue;
        exportieren(false);
    }
}

// Puts the cursor back on a line after a reload and keeps the current column; with no current
// column, reported as -1, it takes column 0. A number that isn't in the list, such as -1, leaves
// the cursor where it is.
void TFInventur::zeileWaehlen(int Nummer)
{
    for (int r = 0; r < m_zeilen.size(); ++r)
        if (m_zeilen[r].Nummer == Nummer) {
            wowgrd_InventurListe->setCurrentCell(r, qMax(0, wowgrd_InventurListe->currentColumn()));
            return;
        }
}

void TFInventur::_Formatwert_Aendern()
{
    const int r = wowgrd_InventurListe->currentRow();
    if (m_kopf.Nummer <= 0 || r < 0 || r >= m_zeilen.size() || m_zeilen[r].Kopfzeile()
        || m_zeilen[r].TeileArt != QLatin1String("M"))
        return;
    const int nummer = m_zeilen[r].Nummer;
    // The suggestion starts with the line's stored value and is replaced by the material's present
    // one if that can be read. With 4.2 stored and a failed read, the failure is reported and the
    // user still gets "4,20" to edit.
    double vorschlag = m_zeilen[r].Formatwert;
    if (_dataMaterial) {
        const TErgebnis<double> w = _dataMaterial->_Mat_Get_Formatwert_Ohne_MGK_Text(m_zeilen[r].TeileNr.trimmed());
        _Ergebnis_Zeigen(w, QStringLiteral("T_dataMaterial._Mat_Get_Formatwert_Ohne_MGK()"));
        vorschlag = w.wertOder(vorschlag);
    }
    QString text = QLocale(QLocale::German).toString(vorschlag, 'f', 2);
    if (!mv::vcl::inputQuery(QStringLiteral("Formatwert eingeben"), QStringLiteral("Bitte geben Sie einen Formatwert ein:"),
                             text))
        return;
    bool ok = false;
    QString t = text.trimmed();
    // Same order as in zahlLesen: German first, then the dot notation. Unreadable text ends with a
    // message and nothing is written, as does a cancelled input.
    double wert = QLocale(QLocale::German).toDouble(t, &ok);
    if (!ok)
        wert = t.toDouble(&ok);
    if (!ok) {
        mv::vcl::messageDlg(QStringLiteral("Der angegebene Formatwert ist ungültig.\r\nBitte gegebenenfalls erneut versuchen."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    TInventurDaten(m_t)._Formatwert_Setzen(nummer, wert);
    _Aktualisieren();
    zeileWaehlen(nummer);
}

void TFInventur::_Formatwerte_Ermitteln()
{
    if (m_kopf.Nummer <= 0)
        return;
    const int nummer = Zeilennummer(wowgrd_InventurListe->currentRow());
    {
        mv::vcl::WaitCursor sanduhr;
        // a value that cannot be read stops before any line is written
        try {
            // TInventurDaten asks this callback for the value of each material. A callback that
            // must return a number can't report a failed read, so it throws the result as
            // TErgebnisAbbruch, which leaves the whole run and is shown in the handler below.
            // Without the material module the value is 0.
            TInventurDaten(m_t)._Formatwerte_Ermitteln(m_kopf.Nummer, [](const QString& material) {
                const TErgebnis<double> w =
                    _dataMaterial ? _dataMaterial->_Mat_Get_Formatwert_Ohne_MGK_Text(material) : TErgebnis<double>(0.0);
                if (!w)
                    throw TErgebnisAbbruch{w};
                return *w;
            });
        } catch (const TErgebnisAbbruch& a) {
            _Ergebnis_Zeigen(a.Ergebnis, QStringLiteral("T_dataMaterial._Mat_Get_Formatwert_Ohne_MGK()"));
        }
    }
    // The reload runs after success and after a stopped run alike, and the cursor returns to the
    // line remembered at the start.
    _Aktualisieren();
    zeileWaehlen(nummer);
}

// Has the total format values of the open list entered by TInventurDaten, then reloads and returns
// to the same line.
void TFInventur::_Formatwerte_Gesamt_Setzen()
{
    if (m_kopf.Nummer <= 0)
        return;
    const int nummer = Zeilennummer(wowgrd_InventurListe->currentRow());
    TInventurDaten(m_t)._Formatwerte_Gesamt_Setzen(m_kopf.Nummer);
    _Aktualisieren();
    zeileWaehlen(nummer);
}

void TFInventur::_Material_Summe_Formatwert_Gesamt()
{
    if (m_kopf.Nummer <= 0)
        return;
    try {
        // The sum is asked of TInventurDaten for the whole list, not added up from the grid's
        // rounded texts. The label changes only through this command, and after a failure it keeps
        // its previous content.
        lbl_SummeFormatwert->setText(betrag(TInventurDaten(m_t)._Material_Summe_Formatwert_Gesamt(m_kopf.Nummer)));
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFInventur._Material_Summe_Formatwert_Gesamt()"),
                                        QStringLiteral("Problem beim Summieren der Formatwerte Gesamt für Material."),
                                        fehlerText(e), &e);
    }
}
