/*
 * Builds the search window and runs its two actions: a query that fills the result tree and a read
 * check-out of the highlighted row. The document number travels from the query's row into item
 * data of the first column, and opening reads it back from there. Both actions go through the
 * shared archive module DM_DMS, which is tested for null first, and hand their results to
 * _Ergebnis_Zeigen. Search and open run inside mv::vcl::guarded, whether started by button, Enter
 * or double click.
 */
#include "documents/archive/fenster/frecherche.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/shell/shellergebnis.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

namespace {

// the hit's document number in the first column
constexpr int RolleNummer = Qt::UserRole + 1;

} // namespace

TFDMS_Recherche::TFDMS_Recherche(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FDMS_Recherche"));
    setCaption(QStringLiteral("DMS - Recherche / Export"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(900, 520);
    auto* l = new QVBoxLayout(this);
    auto* suche = new QHBoxLayout;
    auto* lbl = new QLabel(QStringLiteral("Suchbegriff(e):"), this);
    ed_Suche = new QLineEdit(this);
    ed_Suche->setObjectName(QStringLiteral("ed_Suche"));
    ed_Suche->setMaxLength(200);
    ed_Suche->setPlaceholderText(QStringLiteral("Dokumentname, Belegnummer oder Schlagwort"));
    lbl->setBuddy(ed_Suche);
    suche->addWidget(lbl);
    suche->addWidget(ed_Suche, 1);
    auto* lblKlasse = new QLabel(QStringLiteral("Dokumentenklasse:"), this);
    cbx_Klasse = new QComboBox(this);
    cbx_Klasse->setObjectName(QStringLiteral("cbx_Klasse"));
    lblKlasse->setBuddy(cbx_Klasse);
    // The entry for all classes carries 0. The loop below admits only numbers above 0, so no
    // listed class can be mistaken for it.
    cbx_Klasse->addItem(QStringLiteral("<Alle>"), 0);
    if (DM_DMS) {
        const TErgebnis<QStringList> klassen = DM_DMS->_Get_MapList_DokKlasse_Nummer();
        _Ergebnis_Zeigen(klassen, QStringLiteral("TDM_DMS"));
        // "Rechnung TAB 12" becomes the entry "Rechnung" with data 12. A line without a tab has an
        // empty second section, toInt() makes that 0 and the line is dropped. A failed read gives
        // an empty list, so "<Alle>" stays as the only choice.
        for (const QString& z : klassen.wertOder({})) {
            const QString name = z.section(QLatin1Char('\t'), 0, 0).trimmed();
            const int nr = z.section(QLatin1Char('\t'), 1, 1).toInt();
            if (!name.isEmpty() && nr > 0)
                cbx_Klasse->addItem(name, nr);
        }
    }
    suche->addWidget(lblKlasse);
    suche->addWidget(cbx_Klasse);
    btn_Suchen = mv::vcl::button(this, QStringLiteral("btn_Suchen"), QStringLiteral("Suchen"));
    suche->addWidget(btn_Suchen);
    l->addLayout(suche);

    lv_Treffer = new QTreeWidget(this);
    lv_Treffer->setObjectName(QStringLiteral("lv_Treffer"));
    lv_Treffer->setRootIsDecorated(false);
    lv_Treffer->setHeaderLabels({QStringLiteral("Dokument"), QStringLiteral("Dokumentenklasse"),
                                 QStringLiteral("Belegnummer"), QStringLiteral("Index"), QStringLiteral("Erstellt am"),
                                 QStringLiteral("Erstellt von"), QStringLiteral("Nummer")});
    lv_Treffer->header()->resizeSection(0, 260);
    l->addWidget(lv_Treffer, 1);

    auto* fuss = new QHBoxLayout;
    lbl_Anzahl = new QLabel(this);
    lbl_Anzahl->setObjectName(QStringLiteral("lbl_Anzahl"));
    fuss->addWidget(lbl_Anzahl, 1);
    btn_Oeffnen = mv::vcl::button(this, QStringLiteral("btn_Oeffnen"), QStringLiteral("Öffnen"),
                                  QStringLiteral("Das gewählte Dokument zum Lesen öffnen"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    for (QPushButton* b : {btn_Oeffnen, btn_Schliessen})
        fuss->addWidget(b);
    l->addLayout(fuss);

    connect(btn_Suchen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Suchen(); }); });
    connect(ed_Suche, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { _Suchen(); }); });
    connect(btn_Oeffnen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Oeffnen(); }); });
    connect(lv_Treffer, &QTreeWidget::itemDoubleClicked, this,
            [this] { mv::vcl::guarded([this] { _Oeffnen(); }); });
    connect(lv_Treffer, &QTreeWidget::itemSelectionChanged, this, [this] { knoepfeAktualisieren(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    // The tree is still empty here, so "Öffnen" starts disabled.
    knoepfeAktualisieren();
}

void TFDMS_Recherche::doShow()
{
    mv::vcl::Form::doShow();
    // once the window is in the main window's work area
    QTimer::singleShot(0, this, [this] {
        // The zero timer brings this into the next pass of the event loop. With the window as
        // context object the call is dropped if the window is destroyed before that.
        bringToFront();
        ed_Suche->setFocus(Qt::ActiveWindowFocusReason);
    });
}

void TFDMS_Recherche::doClose(mv::vcl::CloseAction& action)
{
    // The base decides first; only its Minimize or Hide is turned into Free, any other action
    // stays as the base set it.
    mv::vcl::Form::doClose(action);
    if (action == mv::vcl::CloseAction::Minimize || action == mv::vcl::CloseAction::Hide)
        action = mv::vcl::CloseAction::Free;
}

void TFDMS_Recherche::_Suchen()
{
    lv_Treffer->clear();
    TDMSZeilen treffer;
    // Starts as cancelled, so there is a defined result to show when DM_DMS is null and no query
    // runs.
    TErgebnis<> gesucht = TErgebnis<>::Abgebrochen();
    {
        // The inner block ends the wait cursor before _Ergebnis_Zeigen can put up a message.
        mv::vcl::WaitCursor warten;
        if (DM_DMS)
            gesucht = DM_DMS->_Dokumente_Suchen(ed_Suche->text(), cbx_Klasse->currentData().toInt(), treffer);
    }
    // Rows that a failed query may have filled in are dropped, so the tree stays empty and the
    // count below says 0.
    if (!_Ergebnis_Zeigen(gesucht, QStringLiteral("_Dokumente_Suchen")))
        treffer.clear();
    const QString zeit = QStringLiteral("dd.MM.yyyy hh:mm");
    for (const TDMSZeile& z : std::as_const(treffer)) {
        auto* i = new QTreeWidgetItem(lv_Treffer);
        i->setText(0, z.value(QStringLiteral("DOK_NAME")).toString());
        i->setText(1, z.value(QStringLiteral("DOK_KLASSE")).toString());
        i->setText(2, z.value(QStringLiteral("DOK_NR_DUPLIKAT_CHECK")).toString());
        i->setText(3, z.value(QStringLiteral("AENDERUNGSINDEX")).toString());
        i->setText(4, z.value(QStringLiteral("DOK_CREATE_TIME")).toDateTime().toString(zeit));
        i->setText(5, z.value(QStringLiteral("ERSTELLT_NAME")).toString());
        // Kept twice: as text in the last column for the reader, as item data in the first for
        // _Oeffnen. The columns can be moved or reformatted without touching the opening, as long
        // as the data stays.
        const int nr = z.value(QStringLiteral("NUMMER")).toInt();
        i->setText(6, QString::number(nr));
        i->setData(0, RolleNummer, nr);
    }
    // 37 hits give "Gefundene Dokumente: 37"; from 500 on the suffix is added, also at exactly
    // 500. The number stands in the condition and in the text, so both change together.
    lbl_Anzahl->setText(QStringLiteral("Gefundene Dokumente: ") + QString::number(treffer.size())
                        + (treffer.size() >= 500 ? QStringLiteral(" (die neuesten 500)") : QString()));
    // The newest hit can be opened at once, without a click into the list first.
    if (lv_Treffer->topLevelItemCount() > 0)
        lv_Treffer->setCurrentItem(lv_Treffer->topLevelItem(0));
    knoepfeAktualisieren();
}

void TFDMS_Recherche::_Oeffnen()
{
    const QTreeWidgetItem* i = lv_Treffer->currentItem();
    if (!i || !DM_DMS)
        return;
    const QString routine = QStringLiteral("TFDMS_Recherche._Oeffnen");
    // The check-out directory is checked before the document is touched; a refusal ends the
    // opening here, with nothing checked out.
    if (!_Ergebnis_Zeigen(DM_DMS->_CheckOut_Verzeichnis_Pruefen(), routine))
        return;
    TCheckOutData daten;
    mv::vcl::WaitCursor warten;
    const int nr = i->data(0, RolleNummer).toInt();
    // The check-out is handed over as a callable taking the answer as a flag, so _Mit_Rueckfrage
    // determines with which answer it runs. The lambda refers to nr and daten on this stack frame,
    // so it must not be kept beyond the call.
    if (_Ergebnis_Zeigen(
            _Mit_Rueckfrage([&](bool ja) { return DM_DMS->_Dokument_Auschecken(false, nr, true, 1, daten, ja); },
                            routine),
            routine)) {
        // Done only after a successful check-out. A failure to read the list is shown but does not
        // hold back the update that follows.
        _Ergebnis_Zeigen(DM_DMS->_CheckOut_Liste_Lesen(), routine);
        DM_DMS->_CheckOut_Listen_Aktualisieren();
    }
    // Stands outside the condition, so it also runs after a refused check-out, with daten as the
    // attempt left it.
    _Shell_Ergebnis_Zeigen(daten.Gestartet);
}

void TFDMS_Recherche::knoepfeAktualisieren()
{
    // Asks for the current item, not the selection, because _Oeffnen works on the current item
    // too.
    btn_Oeffnen->setEnabled(lv_Treffer->currentItem() != nullptr);
}
