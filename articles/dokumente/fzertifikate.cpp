/*
 * Shows and changes the certificates of one article, and offers the list from which they are
 * picked. The tab gets its article through _Laden or _Artikel_Setzen, which bring the combo box in
 * line with the article and then run the query. Assigning and removing both commit the tab's own
 * transaction, leave the write to the article service, show its result and read the rows again.
 * The certificate kind goes another way: the combo box writes straight into the dataset handed in,
 * and nothing here posts it. The list gathers the ticked numbers in m_markiert and hands them over
 * as text.
 */
#include "articles/dokumente/fzertifikate.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "articles/daten/dataartikel.h"
#include "articles/daten/artikeldoku.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

TFArtikel_Zertifikate::TFArtikel_Zertifikate(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FArtikel_Zertifikate"));
    setCaption(QStringLiteral("Zertifikate"));
    ta_Zertifikate = fensterbau::transaktion(this, "ta_Zertifikate");
    qry_Zertifikate = benannt(new mv::db::Query(this), "qry_Zertifikate");
    qry_Zertifikate->setTransaction(ta_Zertifikate);
    // Z.* brings in the NUMMER of the assignment row, which is the one Zertifikat_Loeschen needs;
    // the document's number is ZERTIFIKAT_NUMMER. The inner join leaves out assignments that have
    // no matching document.
    qry_Zertifikate->setSql(QStringLiteral("select Z.* , D.DokuID, D.DokuBez from ZERTIFIKATE Z join Dokumente D on "
                                           "(D.NUMMER=Z.ZERTIFIKAT_NUMMER) where Z.ARTIKEL_NUMMER = :cARTIKELNR "
                                           "order by Z.NUMMER"));
    ds_Zertifikate = benannt(new mv::db::DataSource(this), "ds_Zertifikate");
    ds_Zertifikate->setDataSet(qry_Zertifikate);

    auto* haupt = new QVBoxLayout(this);
    auto* art = new QHBoxLayout;
    art->addWidget(new QLabel(QStringLiteral("Zertifikat-Art"), this));
    cb_ZertifikatArt = benannt(new QComboBox(this), "cb_ZertifikatArt");
    // The item data is what gets stored, not the index: index 0 holds -1, index 1 holds 0 and
    // index 2 holds 1. The -1 must stay in step with artFolgen, which uses it for an empty field.
    cb_ZertifikatArt->addItem(QStringLiteral("<Keine Angabe>"), -1);
    cb_ZertifikatArt->addItem(QStringLiteral("Ungeregelter Bereich"), 0);
    cb_ZertifikatArt->addItem(QStringLiteral("Geregelter Bereich"), 1);
    cb_ZertifikatArt->setEnabled(false);
    art->addWidget(cb_ZertifikatArt);
    art->addStretch(1);
    haupt->addLayout(art);
    grd_Zertifikate = benannt(new mv::comp::TwowDBGrid(this), "grd_Zertifikate");
    _Raster_Einrichten(grd_Zertifikate, ds_Zertifikate,
                       {{QStringLiteral("ZERTIFIKAT_NUMMER"), QStringLiteral("Zertifikat-Nr.")},
                        {QStringLiteral("DOKUBEZ"), QStringLiteral("Bezeichnung")}});
    grd_Zertifikate->KeyField = QStringLiteral("NUMMER");
    haupt->addWidget(grd_Zertifikate, 1);
    auto* knoepfe = new QHBoxLayout;
    btn_Neu = mv::vcl::button(this, QStringLiteral("btn_Neu"), QStringLiteral("Neues Zertifikat"));
    btn_Loeschen = mv::vcl::button(this, QStringLiteral("btn_Loeschen"), QStringLiteral("Zertifikat löschen"));
    knoepfe->addWidget(btn_Neu);
    knoepfe->addWidget(btn_Loeschen);
    knoepfe->addStretch(1);
    haupt->addLayout(knoepfe);
    connect(btn_Neu, &QPushButton::clicked, this, &TFArtikel_Zertifikate::Neues_Zertifikat);
    connect(btn_Loeschen, &QPushButton::clicked, this, &TFArtikel_Zertifikate::Zertifikat_Loeschen);
    // Connected after the items are added, so filling the box does not reach the handler. m_setzt
    // keeps out the changes artFolgen makes itself; without it, merely showing an article would
    // put its dataset into edit state.
    connect(cb_ZertifikatArt, &QComboBox::currentIndexChanged, this, [this](int) {
        auto* ds = qobject_cast<mv::db::DataSet*>(m_artikel.data());
        if (m_setzt || !ds || !ds->active() || ds->isEmpty())
            return;
        // Only a browsing dataset is switched to edit; one that is already being edited or
        // inserted into keeps its state and its pending values.
        if (ds->state() == mv::db::DataSetState::Browse)
            ds->edit();
        ds->fieldByName(QStringLiteral("ZERTIFIKAT_ART")).setValue(cb_ZertifikatArt->currentData());
    });
}

TFArtikel_Zertifikate::~TFArtikel_Zertifikate() = default;

void TFArtikel_Zertifikate::doDestroy()
{
    // The query is closed before its transaction is dealt with. The article dataset belongs to
    // someone else, so only the pointer to it is dropped; the base class comes last.
    qry_Zertifikate->close();
    fensterbau::abschliessen(ta_Zertifikate);
    m_artikel = nullptr;
    TFQuorForm_MV::doDestroy();
}

void TFArtikel_Zertifikate::_Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap&)
{
    // If tabArtikel is not a DataSet, the cast gives null, and _Artikel_Setzen then keeps the
    // dataset it already has.
    _Artikel_Setzen(artikelNr, qobject_cast<mv::db::DataSet*>(tabArtikel));
}

void TFArtikel_Zertifikate::artFolgen()
{
    // Brings the combo box in line with the dataset, without writing back. A field value of 1 is
    // found at index 2 and NULL becomes -1 at index 0. A value the box does not know, say 7, also
    // shows index 0, but the field keeps its 7.
    auto* ds = qobject_cast<mv::db::DataSet*>(m_artikel.data());
    m_setzt = true;
    const bool da = ds && ds->active() && !ds->isEmpty() && !m_artikelNr.isEmpty();
    cb_ZertifikatArt->setEnabled(da);
    int art = -1;
    if (da && !ds->fieldByName(QStringLiteral("ZERTIFIKAT_ART")).isNull())
        art = ds->fieldByName(QStringLiteral("ZERTIFIKAT_ART")).asInteger();
    const int i = cb_ZertifikatArt->findData(art);
    cb_ZertifikatArt->setCurrentIndex(i < 0 ? 0 : i);
    m_setzt = false;
}

void TFArtikel_Zertifikate::_Artikel_Setzen(const QString& artikelNr, mv::db::DataSet* artikel)
{
    // The first dataset handed in stays in use and later ones are ignored. Being a QPointer,
    // m_artikel turns null when that dataset is destroyed, and only then, or after doDestroy, can
    // another take its place.
    if (!m_artikel && artikel)
        m_artikel = artikel;
    m_artikelNr = artikelNr.trimmed();
    // Comes before the check for an empty number, so that the combo box is also disabled when
    // there is no article.
    artFolgen();
    if (m_artikelNr.isEmpty()) {
        qry_Zertifikate->close();
        return;
    }
    _Zertifikate_Laden();
}

void TFArtikel_Zertifikate::_Zertifikate_Laden()
{
    try {
        datenzugriff::gebunden(ta_Zertifikate);
        // A transaction that is still active is used further, so this method can be called again
        // at any point after a change.
        if (!ta_Zertifikate->active())
            ta_Zertifikate->start();
        // Closing first makes open() run the query anew with the current article number instead of
        // keeping the old rows.
        qry_Zertifikate->close();
        qry_Zertifikate->paramByName(QStringLiteral("cARTIKELNR")).setValue(m_artikelNr);
        qry_Zertifikate->open();
    } catch (const std::exception& e) {
        // After an error the query stays closed, and Zertifikat_Loeschen then returns at once
        // because there is no active row to remove.
        qry_Zertifikate->close();
        _Fehlermeldung_Dataset(qry_Zertifikate, QStringLiteral("TFArtikel_Zertifikate._Zertifikate_Laden()"),
                                            QStringLiteral("Fehler beim Ausführen der Abfrage (Zertifikate zum Artikel "
                                                           "ermitteln)."),
                                            datenzugriff::fehlerText(e), &e);
    }
}

void TFArtikel_Zertifikate::Neues_Zertifikat()
{
    if (m_artikelNr.isEmpty())
        return;
    transaktionFestschreiben(ta_Zertifikate);
    // also without a pick: the list is read again after the commit above
    Auswahl_Zuordnen(_Formular_Auswaehlen(QStringLiteral("TFZertifikate_Liste")).Nummer);
}

void TFArtikel_Zertifikate::Auswahl_Zuordnen(const QString& auswahl)
{
    // A blank answer means that nothing was picked, so only the reload below takes place.
    // Otherwise the text is passed on untrimmed, including the line break that a multiple choice
    // starts with.
    if (!auswahl.trimmed().isEmpty())
        _Ergebnis_Zeigen(artikeldoku::zertifikateZuordnen(m_artikelNr, auswahl),
                         QStringLiteral("T_dataArtikel._Zertifikat_Zuordnen()"));
    _Zertifikate_Laden();
}

void TFArtikel_Zertifikate::Zertifikat_Loeschen()
{
    if (!qry_Zertifikate->active() || qry_Zertifikate->isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Soll das ausgewählte Zertifikat aus dem Artikel entfernt werden?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    // The number has to be read before the query is closed, since the current row is gone
    // afterwards. It names the assignment, so the certificate document itself is not what is
    // addressed here.
    const int nummer = qry_Zertifikate->fieldByName(QStringLiteral("NUMMER")).asInteger();
    qry_Zertifikate->close();
    transaktionFestschreiben(ta_Zertifikate);
    if (_dataArtikel)
        _Ergebnis_Zeigen(_dataArtikel->_Zertifikat_Loeschen(nummer), QStringLiteral("T_dataArtikel._Zertifikat_Loeschen()"));
    _Zertifikate_Laden();
}

// --- the certificate list ---------------------------------------------------------------

TFZertifikate_Liste::TFZertifikate_Liste(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFZertifikate_Liste"), QStringLiteral("Liste der Zertifikate"));
    // the window's name as rights and layouts know it
    setObjectName(QStringLiteral("FZertifikate_Liste"));
    resize(600, 450);
    Abfrage_Setzen(QStringLiteral("select * from DOKUMENTE"), QStringLiteral("TYP = 'Z'"));
    Schluessel_Setzen(QStringLiteral("DOKUMENTE"), QStringLiteral("NUMMER"));
    Aktion_Anbieten(Action_Loeschen, false);
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Zertifikat-Nr."));
    Spalte(QStringLiteral("DOKUBEZ"), QStringLiteral("Bezeichnung"));
    Spalte(QStringLiteral("REPORTNAME"), QStringLiteral("Reportname"));
    // several certificates are ticked in the "Auswahl" column
    Auswahl_Einrichten(true, QString(), QString());
    // The callback delivers a record number, which must be turned into a row index before NUMMER
    // can be read. Removing the number first keeps it from appearing twice and moves a renewed
    // mark to the end: ticking 5 and 8, then unticking and ticking 5 again, gives 8, 5.
    grd_Liste->OnSelect = [this](mv::comp::TwowCustomDBGrid& g, int satz, bool an) {
        const int nummer = g.GetAsStringByIndex(g.DataLink().IndexOfRecNo(satz), QStringLiteral("NUMMER")).toInt();
        m_markiert.removeAll(nummer);
        if (an)
            m_markiert << nummer;
    };
}

TFZertifikate_Liste::~TFZertifikate_Liste() = default;

// Einzelauswahl is read here for the column and again in Auswahl_Uebergeben, so it has to be set
// before the window is shown for both to agree.
void TFZertifikate_Liste::doShow()
{
    // one pick: no "Auswahl" column
    grd_Liste->ColumnSelector.SetEnabled(!Einzelauswahl);
    TFListenfenster::doShow();
}

QString TFZertifikate_Liste::Reihenfolge() const
{
    return QStringLiteral("order by NUMMER");
}

void TFZertifikate_Liste::Laden()
{
    Aktualisieren();
}

void TFZertifikate_Liste::Geladen()
{
    // The order of marks starts afresh here; numbers left over from earlier rows would otherwise
    // still be handed over by Auswahl_Uebergeben.
    m_markiert.clear();
}

void TFZertifikate_Liste::Markieren(int nummer, bool an)
{
    // Looks the number up among the grid's rows, so a number that is not there changes nothing.
    // m_markiert is not touched here; it is kept by the grid's OnSelect handler.
    for (int i = 0; i < grd_Liste->Count(); ++i)
        if (grd_Liste->GetAsStringByIndex(i, QStringLiteral("NUMMER")).toInt() == nummer)
            grd_Liste->SetSelectedByIndex(i, an);
}

void TFZertifikate_Liste::Auswahl_Uebergeben()
{
    // A single pick takes the key of the current row and pays no heed to m_markiert.
    if (Einzelauswahl) {
        _Auswahl_Geben(this, TAuswahl(Aktueller_Schluessel()));
        return;
    }
    // one per line in the order they were marked; none marked, no choice
    QString nummern;
    // Each number is preceded by a line break, so marks 12 and 7 give "\r\n12\r\n7". Whoever
    // splits the text has to expect an empty first line.
    for (int n : m_markiert)
        nummern += QStringLiteral("\r\n") + QString::number(n);
    if (nummern.isEmpty())
        _Auswahl_Zuruecknehmen(this);
    else
        _Auswahl_Geben(this, TAuswahl(nummern));
}

void TFZertifikate_Liste::Abbrechen()
{
    Auswahl_Abbrechen();
}
