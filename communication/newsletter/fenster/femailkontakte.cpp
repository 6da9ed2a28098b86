/*
 * Shows customer or supplier contacts in a table where they can be corrected or removed, and
 * stores what is left as a contact pool. The base class owns the table, the buttons and the
 * saving; a derived class fills pnl_Filter with its checkboxes and delivers the SQL through
 * abfrage(). _Kontakte_Filtern() runs that statement and rewrites the table, which then serves as
 * the working copy: Kontaktliste() reads the contacts back from its cells. Corrections and
 * removals therefore last only until the next refresh.
 */
#include "communication/newsletter/fenster/femailkontakte.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "communication/newsletter/daten/dataemail.h"
#include "communication/newsletter/fenster/femailpooldefinition.h"
#include "components/infopanel/infopanel.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"

namespace {
// columns of the list
enum Spalte { SpSuchname, SpGruppe, SpAnrede, SpName, SpEMail };
} // namespace

// Builds the frame common to both lists and leaves pnl_Filter without a layout, since the derived
// constructor sets its own. The derived class also has to connect btn_FilterZuruecksetzen, as its
// checkboxes are not known here. Klasse becomes the object name, which _Kontakte_Filtern() uses
// for its error source, e.g. "TFEMailKontakteKunden._Kontakte_Filtern()".
TFEMailKontakte::TFEMailKontakte(QWidget* owner, const QString& Klasse, const QString& Titel, bool MitGruppe)
    : TFQuorForm_MV(owner), m_mitGruppe(MitGruppe)
{
    setObjectName(Klasse);
    setCaption(Titel);
    ta_Kontakte = datenzugriff::neueTransaktion(this, QStringLiteral("ta_Kontakte"));
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(Titel);
    haupt->addWidget(ip_Kopf);
    pnl_Filter = new QWidget(this);
    pnl_Filter->setObjectName(QStringLiteral("pnl_Filter"));
    haupt->addWidget(pnl_Filter);
    auto* knoepfe = new QHBoxLayout();
    btn_Aktualisieren = mv::vcl::button(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_FilterZuruecksetzen =
        mv::vcl::button(this, QStringLiteral("btn_FilterZuruecksetzen"), QStringLiteral("Filter zurücksetzen"));
    knoepfe->addWidget(btn_Aktualisieren);
    knoepfe->addWidget(btn_FilterZuruecksetzen);
    knoepfe->addStretch(1);
    haupt->addLayout(knoepfe);
    pnl_Kontakte = new QGroupBox(QStringLiteral("Kontaktadressen"), this);
    pnl_Kontakte->setObjectName(QStringLiteral("pnl_Kontakte"));
    auto* kl = new QVBoxLayout(pnl_Kontakte);
    grd_Kontakte = new QTableWidget(0, 5, pnl_Kontakte);
    grd_Kontakte->setObjectName(QStringLiteral("grd_Kontakte"));
    grd_Kontakte->setHorizontalHeaderLabels(
        {MitGruppe ? QStringLiteral("Name des Kunden\n(Suchname)") : QStringLiteral("Name des Lieferanten\n(Suchname)"),
         QStringLiteral("Kundengruppe"), QStringLiteral("Anrede"), QStringLiteral("Ansprechpartner"),
         QStringLiteral("E-Mail-Adresse")});
    // Suppliers hide the group column rather than lack it, so the values of Spalte stay valid
    // column numbers for both lists and Kontaktliste() finds the cell in either case.
    grd_Kontakte->setColumnHidden(SpGruppe, !MitGruppe);
    grd_Kontakte->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Kontakte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Kontakte->horizontalHeader()->setSectionResizeMode(SpEMail, QHeaderView::Stretch);
    // With this policy Qt builds the context menu from the actions added to the table, so no menu
    // handler is needed.
    grd_Kontakte->setContextMenuPolicy(Qt::ActionsContextMenu);
    mnu_KontaktBearbeiten = new QAction(QStringLiteral("Kontakt bearbeiten"), grd_Kontakte);
    mnu_KontaktBearbeiten->setObjectName(QStringLiteral("mnu_KontaktBearbeiten"));
    mnu_KontaktLoeschen = new QAction(QStringLiteral("Kontakt löschen"), grd_Kontakte);
    mnu_KontaktLoeschen->setObjectName(QStringLiteral("mnu_KontaktLoeschen"));
    grd_Kontakte->addAction(mnu_KontaktBearbeiten);
    grd_Kontakte->addAction(mnu_KontaktLoeschen);
    kl->addWidget(grd_Kontakte);
    haupt->addWidget(pnl_Kontakte, 1);
    auto* fuss = new QHBoxLayout();
    btn_PoolSpeichern = mv::vcl::button(this, QStringLiteral("btn_PoolSpeichern"), QStringLiteral("Kontaktpool speichern"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    fuss->addWidget(btn_PoolSpeichern);
    fuss->addStretch(1);
    fuss->addWidget(btn_Schliessen);
    haupt->addLayout(fuss);
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { _Kontakte_Filtern(); });
    connect(btn_PoolSpeichern, &QPushButton::clicked, this, [this] { btn_PoolSpeichernClick(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(mnu_KontaktBearbeiten, &QAction::triggered, this, [this] { _Kontakt_Bearbeiten(); });
    connect(mnu_KontaktLoeschen, &QAction::triggered, this, [this] { _Kontakt_Loeschen(); });
    // corrections end with the row
    connect(grd_Kontakte, &QTableWidget::currentCellChanged, this, [this](int neu, int, int alt) {
        // Moving between the columns of one row keeps editing on, so several fields can be
        // corrected in turn. Going from row 2 to row 3 gives alt = 2 and neu = 3 and switches it
        // off until "Kontakt bearbeiten" is chosen again.
        if (neu != alt)
            grd_Kontakte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    });
    // Nothing has been read yet; _Kontakte_Filtern() enables these three once there are rows.
    btn_PoolSpeichern->setEnabled(false);
    mnu_KontaktBearbeiten->setEnabled(false);
    mnu_KontaktLoeschen->setEnabled(false);
}

// Runs no query: the table stays as it is until the user asks for a refresh, so the filters can be
// set first.
void TFEMailKontakte::doShow()
{
    TFQuorForm_MV::doShow();
    pnl_Filter->setFocus();
}

// Runs the statement from abfrage() with its values and replaces the contents of the table. The
// old rows go even when reading fails: after an error the list is empty and saving and both menu
// entries are off, instead of showing contacts that no longer match the filters.
void TFEMailKontakte::_Kontakte_Filtern()
{
    QVariantMap werte;
    const QString sql = abfrage(werte);
    const TErgebnis<QList<TKontaktzeile>> r = _Kontaktliste_Fuellen(ta_Kontakte, sql, werte);
    grd_Kontakte->setRowCount(0);
    m_letzteAnzahl = r ? int(r->size()) : 0;
    if (r) {
        for (const TKontaktzeile& k : *r) {
            const int z = grd_Kontakte->rowCount();
            grd_Kontakte->insertRow(z);
            // The texts must stand in the order of Spalte, because s is also the column number; a
            // new column needs the same place here, in the enum and in the header labels.
            const QStringList texte = {k.Suchname, k.Kundengruppe, k.Anrede, k.Name, k.EMail};
            for (int s = 0; s < texte.size(); ++s) {
                auto* i = new QTableWidgetItem(texte[s]);
                // Search name and group stay read-only even while a row is open for correction,
                // because edit triggers have no effect on an item without the ItemIsEditable flag.
                if (s == SpSuchname || s == SpGruppe)
                    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
                // Every cell gets an item, also for an empty text; Kontaktliste() relies on this
                // when it calls text() on the items.
                grd_Kontakte->setItem(z, s, i);
            }
        }
        if (grd_Kontakte->rowCount() > 0)
            grd_Kontakte->setCurrentCell(0, SpSuchname);
        pnl_Kontakte->setTitle(m_mitGruppe ? QStringLiteral("Kontaktadressen [Anzahl: %1]").arg(m_letzteAnzahl)
                                           : QStringLiteral("Kontaktadressen"));
    } else {
        pnl_Kontakte->setTitle(QStringLiteral("Kontaktadressen"));
        // The failure is wrapped anew so that the user reads the message of the list at hand,
        // while the detail of the original error is kept.
        _Ergebnis_Zeigen(TErgebnis<>::Fehler(fehlertext(), r.Detail()),
                         objectName() + QStringLiteral("._Kontakte_Filtern()"));
    }
    // The count is that of the last read: after 12 contacts were read and 2 rows removed,
    // m_letzteAnzahl is still 12. btn_PoolSpeichernClick() therefore checks the remaining rows as
    // well.
    btn_PoolSpeichern->setEnabled(m_letzteAnzahl > 0);
    mnu_KontaktBearbeiten->setEnabled(grd_Kontakte->rowCount() > 0);
    mnu_KontaktLoeschen->setEnabled(grd_Kontakte->rowCount() > 0);
}

void TFEMailKontakte::_Kontakt_Bearbeiten()
{
    if (grd_Kontakte->rowCount() == 0)
        return;
    // The triggers come before the move: AllEditTriggers includes CurrentChanged, so moving to the
    // address column can open its editor at once. As long as the move stays in the current row,
    // the currentCellChanged handler leaves the triggers on.
    grd_Kontakte->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grd_Kontakte->setCurrentCell(qMax(0, grd_Kontakte->currentRow()), SpEMail);
}

void TFEMailKontakte::_Kontakt_Loeschen()
{
    const int z = grd_Kontakte->currentRow();
    // Without a current cell currentRow() is -1, and the question is not even asked.
    if (z < 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie diesen Kontakt wirklich aus der Liste löschen?\r\n\r\nHinweis:\r\n"
                                           "Bei Aktualisierung der Kontaktliste wird dieser Kontakt\r\nwieder verfügbar "
                                           "sein."),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrNo)
        return;
    grd_Kontakte->removeRow(z);
    // Once the last row is gone, both menu entries have nothing left to work on.
    mnu_KontaktBearbeiten->setEnabled(grd_Kontakte->rowCount() > 0);
    mnu_KontaktLoeschen->setEnabled(grd_Kontakte->rowCount() > 0);
}

// Rebuilds the contacts from the cells, so corrections are included and removed rows are missing.
QList<TKontaktzeile> TFEMailKontakte::Kontaktliste() const
{
    QList<TKontaktzeile> l;
    // The braces follow the member order of TKontaktzeile, which differs from the column order:
    // the search name is column 0 but the fourth member. Only the address is trimmed, as blanks
    // typed around it would become part of it.
    for (int z = 0; z < grd_Kontakte->rowCount(); ++z)
        l << TKontaktzeile{grd_Kontakte->item(z, SpAnrede)->text(), grd_Kontakte->item(z, SpName)->text(),
                           grd_Kontakte->item(z, SpEMail)->text().trimmed(), grd_Kontakte->item(z, SpSuchname)->text(),
                           grd_Kontakte->item(z, SpGruppe)->text()};
    return l;
}

// Asks for the pool's properties and stores the rows under them. The list is checked before the
// dialog opens, so nobody fills it in for an empty pool.
void TFEMailKontakte::btn_PoolSpeichernClick()
{
    const QList<TKontaktzeile> liste = Kontaktliste();
    if (m_letzteAnzahl == 0 || liste.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Speichern nicht möglich:\r\nEs sind keine Kontakte in der Liste vorhanden."
                                           "\r\nBitte ändern Sie gegebenenfalls Ihre Filtereinstellungen."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    auto* dialog = mv::vcl::createForm<TFEMailPoolDefinition>(this);
    dialog->showModal();
    // The answers are copied out before free(), since the dialog must not be read after it.
    const bool uebernommen = dialog->uebernommen();
    const TEMailPool pool{dialog->Name, dialog->Art, dialog->Beschreibung, dialog->Zweck};
    dialog->free();
    if (!uebernommen)
        return;
    T_dataEMail* email = _dataEMail();
    // If _dataEMail() delivers no module, one is created for this call only; eigen stands at
    // function level so that it outlives the saving below.
    std::unique_ptr<T_dataEMail> eigen;
    if (!email)
        email = (eigen = std::make_unique<T_dataEMail>()).get();
    QStringList fehler;
    const TErgebnis<int> r = _Kontaktpool_Speichern(*email, pool, liste, &fehler);
    // A rejection is shown as a plain information with its own message; other failures go through
    // _Ergebnis_Zeigen(), which also decides whether to go on.
    if (r.art() == TErgebnisBasis::Abgelehnt) {
        mv::vcl::messageDlg(r.Meldung(), mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!_Ergebnis_Zeigen(r, QStringLiteral("T_dataEMail._Pool_Speichern()")))
        return;
    // Reached only after the saving as a whole succeeded: single addresses can fail without the
    // pool being given up, and each of them gets its own warning.
    for (const QString& adresse : fehler)
        mv::vcl::messageDlg(QStringLiteral("Achtung: Eine Kontaktadresse konnte nicht gespeichert werden:\r\n") + adresse,
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
}

// --- customers ------------------------------------------------------------------------------------

TFEMailKontakteKunden::TFEMailKontakteKunden(QWidget* owner)
    : TFEMailKontakte(owner, QStringLiteral("TFEMailKontakteKunden"), QStringLiteral("E-Mail: Kontakte Kunden"), true)
{
    auto* g = new QGridLayout(pnl_Filter);
    // Gives each checkbox its object name and pnl_Filter as first parent; the layout it is added
    // to places it in its group box.
    const auto kasten = [this](const char* name, const QString& text) {
        auto* c = new QCheckBox(text, pnl_Filter);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    auto* ohne = new QGroupBox(QStringLiteral("Kunden ohne ..."), pnl_Filter);
    auto* ol = new QVBoxLayout(ohne);
    ol->addWidget(chk_Auftragssperre = kasten("chk_Auftragssperre", QStringLiteral("Auftragssperre")));
    ol->addWidget(chk_Liefersperre = kasten("chk_Liefersperre", QStringLiteral("Liefersperre")));
    g->addWidget(ohne, 0, 0);
    auto* nur = new QGroupBox(QStringLiteral("Kunden nur mit ..."), pnl_Filter);
    auto* nl = new QVBoxLayout(nur);
    nl->addWidget(chk_Weihnachtskarte = kasten("chk_Weihnachtskarte", QStringLiteral("Weihnachtskarte")));
    nl->addWidget(chk_Weihnachtsgeschenk = kasten("chk_Weihnachtsgeschenk", QStringLiteral("Weihnachtsgeschenk")));
    g->addWidget(nur, 0, 1);
    auto* gruppe = new QVBoxLayout();
    gruppe->addWidget(new QLabel(QStringLiteral("Kundengruppe"), pnl_Filter));
    cb_Kundengruppe = new QComboBox(pnl_Filter);
    cb_Kundengruppe->setObjectName(QStringLiteral("cb_Kundengruppe"));
    gruppe->addWidget(cb_Kundengruppe);
    gruppe->addWidget(chk_AlleAusser = kasten("chk_AlleAusser", QStringLiteral("Alle außer gewählte Kundengruppe")));
    g->addLayout(gruppe, 0, 2);
    auto* asp = new QGroupBox(QStringLiteral("Ansprechpartner nur mit ..."), pnl_Filter);
    auto* al = new QVBoxLayout(asp);
    chk_MitAnsprechpartner = kasten("chk_MitAnsprechpartner", QStringLiteral("Mit Ansprechpartner"));
    al->addWidget(chk_AspWeihnachtskarte = kasten("chk_AspWeihnachtskarte", QStringLiteral("Weihnachtskarte")));
    al->addWidget(chk_AspWeihnachtsgeschenk = kasten("chk_AspWeihnachtsgeschenk", QStringLiteral("Weihnachtsgeschenk")));
    g->addWidget(chk_MitAnsprechpartner, 1, 2);
    g->addWidget(asp, 0, 3);
    // The two marks for contact persons can be set only while contact persons are asked for.
    // Switching off greys them but keeps their ticks, which Filter() takes into account.
    connect(chk_MitAnsprechpartner, &QCheckBox::toggled, this, [this](bool an) {
        chk_AspWeihnachtskarte->setEnabled(an);
        chk_AspWeihnachtsgeschenk->setEnabled(an);
    });
    // Only the boxes change here; the table keeps its rows until the next refresh.
    connect(btn_FilterZuruecksetzen, &QPushButton::clicked, this, [this] {
        for (QCheckBox* c : {chk_Auftragssperre, chk_Liefersperre, chk_Weihnachtskarte, chk_Weihnachtsgeschenk,
                             chk_AspWeihnachtskarte, chk_AspWeihnachtsgeschenk})
            c->setChecked(false);
    });
}

// Reads the customer groups again on each showing, so the list is current but an earlier choice of
// group is lost.
void TFEMailKontakteKunden::doShow()
{
    TFEMailKontakte::doShow();
    _FillCombo_Kundengruppen();
    chk_MitAnsprechpartner->setChecked(false);
    // Disabled explicitly, because toggled fires only on a change: on the first showing the box is
    // already unchecked, and setChecked(false) would not reach the handler.
    chk_AspWeihnachtskarte->setEnabled(false);
    chk_AspWeihnachtsgeschenk->setEnabled(false);
}

void TFEMailKontakteKunden::_FillCombo_Kundengruppen()
{
    cb_Kundengruppe->clear();
    // This entry is a choice of its own with the value "-1", different from no choice at all,
    // which is index -1.
    cb_Kundengruppe->addItem(QStringLiteral("<Ohne Angabe>"), QStringLiteral("-1"));
    try {
        TransaktionsWaechter ta(datenzugriff::gebunden(ta_Kontakte), TransaktionsBeginn::Neu);
        auto q = datenzugriff::abfrage(ta_Kontakte, QStringLiteral("select KENNZEICH, BEZEICHNUNG from GRUPPE order by "
                                                                   "KENNZEICH"));
        // The designation is shown and KENNZEICH goes along as item data, which Filter() reads
        // back as the group.
        for (q->open(); !q->eof(); q->next())
            cb_Kundengruppe->addItem(q->field(1).asString().trimmed(), q->field(0).asString().trimmed());
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        _Ergebnis_Zeigen(TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Kundengruppen für Filter."), e),
                         QStringLiteral("TFEMailKontakteKunden._FillCombo_Kundengruppen()"));
    }
    // Qt selects the first entry by itself when an empty combo box is filled, so the choice is
    // taken back here. Standing after the catch block, this also happens when reading the groups
    // failed.
    cb_Kundengruppe->setCurrentIndex(-1);
}

TKundenkontaktFilter TFEMailKontakteKunden::Filter() const
{
    TKundenkontaktFilter f;
    f.OhneAuftragssperre = chk_Auftragssperre->isChecked();
    f.OhneLiefersperre = chk_Liefersperre->isChecked();
    f.Weihnachtskarte = chk_Weihnachtskarte->isChecked();
    f.Weihnachtsgeschenk = chk_Weihnachtsgeschenk->isChecked();
    // With index -1 GruppeGewaehlt is false and Gruppe is empty, as currentData() is then invalid.
    // With "<Ohne Angabe>" at index 0 it is true and Gruppe is "-1".
    f.GruppeGewaehlt = cb_Kundengruppe->currentIndex() >= 0;
    f.Gruppe = cb_Kundengruppe->currentData().toString();
    f.AlleAusserGruppe = chk_AlleAusser->isChecked();
    f.MitAnsprechpartner = chk_MitAnsprechpartner->isChecked();
    // A greyed box can still be ticked, so the mark counts only together with MitAnsprechpartner:
    // ticked mark and unticked main box give false.
    f.AnsprechWeihnachtskarte = f.MitAnsprechpartner && chk_AspWeihnachtskarte->isChecked();
    f.AnsprechWeihnachtsgeschenk = f.MitAnsprechpartner && chk_AspWeihnachtsgeschenk->isChecked();
    return f;
}

QString TFEMailKontakteKunden::abfrage(QVariantMap& Werte) const
{
    return _Kundenkontakte_Abfrage(Filter(), Werte);
}

QString TFEMailKontakteKunden::fehlertext() const
{
    return QStringLiteral("Fehler beim Ermitteln der Kundenkontakte.");
}

// --- suppliers ------------------------------------------------------------------------------------

TFEMailKontakteLieferanten::TFEMailKontakteLieferanten(QWidget* owner)
    : TFEMailKontakte(owner, QStringLiteral("TFEMailKontakteLieferanten"), QStringLiteral("E-Mail: Kontakte Lieferanten"),
                      false)
{
    auto* l = new QHBoxLayout(pnl_Filter);
    auto* ohne = new QGroupBox(QStringLiteral("Lieferanten ohne ..."), pnl_Filter);
    auto* ol = new QVBoxLayout(ohne);
    chk_Liefersperre = new QCheckBox(QStringLiteral("Liefersperre"), ohne);
    chk_Liefersperre->setObjectName(QStringLiteral("chk_Liefersperre"));
    ol->addWidget(chk_Liefersperre);
    l->addWidget(ohne);
    l->addStretch(1);
    connect(btn_FilterZuruecksetzen, &QPushButton::clicked, this, [this] { chk_Liefersperre->setChecked(false); });
}

QString TFEMailKontakteLieferanten::abfrage(QVariantMap& Werte) const
{
    // The supplier statement depends on one yes/no choice and takes no values, so the map is
    // handed back empty.
    Werte.clear();
    return _Lieferantenkontakte_Abfrage(chk_Liefersperre->isChecked());
}

QString TFEMailKontakteLieferanten::fehlertext() const
{
    return QStringLiteral("Fehler beim Ermitteln der Lieferantenkontakte.");
}
