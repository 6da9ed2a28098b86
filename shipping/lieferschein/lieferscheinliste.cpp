// The delivery-note picker: filters, the list of notes and the result.
#include "shipping/lieferschein/lieferscheinliste.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "shipping/daten/zeilen.h"

using fensterbau::benannt;

namespace {

const QString kTitel = QStringLiteral("Lieferscheine");

} // namespace

TFLieferscheinListe::TFLieferscheinListe(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFLieferscheinListe"));
    setClassName(QStringLiteral("TFLieferscheinListe"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(900, 600);
    IBTransView = fensterbau::transaktion(this, "IBTransView");
    qry_Lieferscheine = benannt(new mv::db::Query(this), "qry_Lieferscheine");
    qry_Lieferscheine->setTransaction(IBTransView);
    ds_Lieferscheine = benannt(new mv::db::DataSource(this), "ds_Lieferscheine");
    ds_Lieferscheine->setDataSet(qry_Lieferscheine);
    fensterbau::anbinden({IBTransView}, {qry_Lieferscheine});

    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Auswahlliste Lieferscheine"),
                               QStringLiteral("Wählen Sie hier Lieferscheine aus."), 40);
    v->addWidget(ip_Kopf);
    auto* filter = new QHBoxLayout();
    cb_Kunde = benannt(new QComboBox(this), "cb_Kunde");
    cb_Berechnet = benannt(new QComboBox(this), "cb_Berechnet");
    cb_Berechnet->addItem(QStringLiteral("<Keine Auswahl>"), 0);
    cb_Berechnet->addItem(QStringLiteral("Ja"), 1);
    cb_Berechnet->addItem(QStringLiteral("Nein"), 2);
    edt_LieferscheinNr = benannt(new QLineEdit(this), "edt_LieferscheinNr");
    btnAktualisieren = fensterbau::knopf(this, "btnAktualisieren", QStringLiteral("Aktualisieren"));
    btnAktualisieren->setToolTip(QStringLiteral("Ansicht / Auswahl aktualisieren"));
    btnZuruecksetzen = fensterbau::knopf(this, "btnZuruecksetzen", QStringLiteral("Zurücksetzen"));
    btnZuruecksetzen->setToolTip(QStringLiteral("Filtereinstellungen zurücksetzen"));
    filter->addWidget(new QLabel(QStringLiteral("Kunde"), this));
    filter->addWidget(cb_Kunde, 2);
    filter->addWidget(new QLabel(QStringLiteral("Berechnet"), this));
    filter->addWidget(cb_Berechnet);
    filter->addWidget(new QLabel(QStringLiteral("Lieferschein-\r\nnummer"), this));
    filter->addWidget(edt_LieferscheinNr);
    filter->addWidget(btnAktualisieren);
    filter->addWidget(btnZuruecksetzen);
    v->addLayout(filter);
    lbl_Hinweis = benannt(new QLabel(QStringLiteral("Hinweis: Die Filterung der Lieferscheine wurde systemseitig optimiert "
                                                    "und auf\r\nmaximal 100 Lieferscheine beschränkt. Bitte geben Sie "
                                                    "weitere Filterkriterien an."),
                                     this),
                          "lbl_Hinweis");
    v->addWidget(lbl_Hinweis);
    grd_Lieferscheine = fensterbau::gitter(this, "grd_Lieferscheine", ds_Lieferscheine,
                                           {{"LIEFSCHNR", QStringLiteral("Nummer")},
                                            {"KUNDENR", QStringLiteral("Kunde~Nummer")},
                                            {"NAME", QStringLiteral("Kunde~Name")},
                                            {"DRUCKDATUM", QStringLiteral("Druckdatum")},
                                            {"VERSANDDATUM", QStringLiteral("Versanddatum")},
                                            {"BERECHNET", QStringLiteral("Berechnet")}});
    grd_Lieferscheine->KeyField = QStringLiteral("LIEFSCHNR");
    grd_Lieferscheine->ColumnSelector.SetEnabled(true);
    grd_Lieferscheine->Columns().ColumnByName(QStringLiteral("BERECHNET"))
        ->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    for (const char* f : {"DRUCKDATUM", "VERSANDDATUM"})
        grd_Lieferscheine->Columns().ColumnByName(QLatin1String(f))->SetFormatString(QStringLiteral("dd.mm.yy"));
    pcSeiten = benannt(new QTabWidget(this), "pcSeiten");
    auto* seiteScheine = new QWidget(pcSeiten);
    auto* vs = new QVBoxLayout(seiteScheine);
    grd_Lieferscheine->setParent(seiteScheine);
    vs->addWidget(grd_Lieferscheine, 1);
    pcSeiten->addTab(seiteScheine, QStringLiteral("Lieferscheine"));
    auto* seitePos = new QWidget(pcSeiten);
    auto* hp = new QHBoxLayout(seitePos);
    grd_Bestellnummern = benannt(new QTableWidget(0, 1, seitePos), "grd_Bestellnummern");
    grd_Bestellnummern->setHorizontalHeaderLabels({QStringLiteral("Bestellnummer")});
    grd_Bestellnummern->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Bestellnummern->setSelectionMode(QAbstractItemView::MultiSelection);
    grd_Bestellnummern->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Positionen = benannt(new QTableWidget(0, 8, seitePos), "grd_Positionen");
    grd_Positionen->setHorizontalHeaderLabels(
        {QStringLiteral("Lieferschein\nNummer"), QStringLiteral("Lieferschein\nPosition"), QStringLiteral("Bestellnummer"),
         QStringLiteral("Artikel\nNummer *"), QStringLiteral("Liefer-\nmenge"), QStringLiteral("Offene\nMenge"),
         QStringLiteral("Rechnungsadresse\nNummer"), QStringLiteral("Rechnungsadresse\nName")});
    grd_Positionen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Positionen->setSelectionMode(QAbstractItemView::MultiSelection);
    grd_Positionen->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Positionen->setColumnHidden(6, true);
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Enthaltene Bestellnummern"), seitePos));
    links->addWidget(grd_Bestellnummern, 1);
    hp->addLayout(links, 1);
    hp->addWidget(grd_Positionen, 4);
    pcSeiten->addTab(seitePos, QStringLiteral("Lieferscheinpositionen"));
    v->addWidget(pcSeiten, 1);
    connect(pcSeiten, &QTabWidget::currentChanged, this, [this](int i) {
        if (i != 1)
            return;
        // the positions page needs at least one marked note
        if (markierteLieferscheine().isEmpty()) {
            pcSeiten->setCurrentIndex(0);
            return;
        }
        _Positionen_Laden();
    });
    connect(grd_Bestellnummern, &QTableWidget::itemSelectionChanged, this, [this] { _Bestellnummern_Markieren(); });
    auto* knoepfe = new QHBoxLayout();
    btnAlle = fensterbau::knopf(this, "btnAlle", QStringLiteral("Alle auswählen"));
    btnKeine = fensterbau::knopf(this, "btnKeine", QStringLiteral("Auswahl aufheben"));
    btnUebernehmen = fensterbau::knopf(this, "btnUebernehmen", QStringLiteral("Übernehmen"));
    btnAbbrechen = fensterbau::knopf(this, "btnAbbrechen", QStringLiteral("Abbrechen"));
    for (QPushButton* b : {btnAlle, btnKeine})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnUebernehmen);
    knoepfe->addWidget(btnAbbrechen);
    v->addLayout(knoepfe);

    connect(btnAktualisieren, &QPushButton::clicked, this, [this] { btnAktualisierenClick(); });
    connect(btnZuruecksetzen, &QPushButton::clicked, this, [this] {
        cb_Kunde->setCurrentIndex(0);
        edt_LieferscheinNr->clear();
        cb_Berechnet->setCurrentIndex(0);
    });
    connect(btnAlle, &QPushButton::clicked, this, [this] { grd_Lieferscheine->SelectAll(); });
    connect(btnKeine, &QPushButton::clicked, this, [this] { grd_Lieferscheine->SelectNone(); });
    connect(btnUebernehmen, &QPushButton::clicked, this, [this] { btnUebernehmenClick(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { btnAbbrechenClick(); });
    // what another window or service saved shows without a new search
    aenderung::abonnieren<aenderung::Lieferschein>(this, [this](const aenderung::Lieferschein&, const TAenderung&) {
        if (!m_sql.isEmpty())
            nachAenderungLesen();
    });
}

TFLieferscheinListe::~TFLieferscheinListe() = default;

void TFLieferscheinListe::FormCreate()
{
    setCaption(ip_Kopf->Title());
    lbl_Hinweis->hide();
    edt_LieferscheinNr->clear();
    cb_Kunde->clear();
    cb_Kunde->addItem(QString(), QString());
    try {
        auto q = datenzugriff::abfrage(
            IBTransView, QStringLiteral("select k.KUNDENNR, k.SUCHNAME, k.PLZ_ORT from KUNDEN k order by k.SUCHNAME"));
        q->open();
        for (; !q->eof(); q->next())
            cb_Kunde->addItem(q->fieldByName(QStringLiteral("SUCHNAME")).asString() + QStringLiteral("  ")
                                  + q->fieldByName(QStringLiteral("PLZ_ORT")).asString(),
                              q->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed());
        q->close();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung(QStringLiteral("TFLieferscheinListe.FormCreate()"),
                                        QStringLiteral("Fehler beim Lesen der Kunden."), datenzugriff::fehlerText(e), &e);
    }
    _Set_Auswahlmodus(Auswahlmodus);
}

void TFLieferscheinListe::_Set_Auswahlmodus(int Modus)
{
    Auswahlmodus = Modus;
    grd_Lieferscheine->MultiSelect = Modus == 1;
    grd_Lieferscheine->ColumnSelector.Multiselect = Modus == 1;
}

void TFLieferscheinListe::doShow()
{
    TFQuorForm_MV::doShow();
    if (KundenNr > 0) {
        const int i = cb_Kunde->findData(QString::number(KundenNr));
        if (i >= 0)
            cb_Kunde->setCurrentIndex(i);
    }
    btnAktualisierenClick();
}

bool TFLieferscheinListe::btnAktualisierenClick()
{
    const int berechnet = cb_Berechnet->currentData().isValid() ? cb_Berechnet->currentData().toInt() : 2;
    const QString nummer = edt_LieferscheinNr->text().trimmed();
    const QString kunde = cb_Kunde->currentData().toString().trimmed();
    const bool gefiltert = !nummer.isEmpty() || !kunde.isEmpty() || berechnet == 1 || berechnet == 2;
    lbl_Hinweis->setVisible(!gefiltert);
    // the note number and customer are bound, never pasted into the text
    QString sql = gefiltert ? QStringLiteral("Select") : QStringLiteral("Select First(100)");
    sql += QStringLiteral("  K.LIEFSCHNR, K.NAME, K.KUNDENR,   K.DRUCKDATUM, K.VERSANDDATUM, K.BERECHNET "
                          "From LIEFKOPF K Where   (K.LIEFSCHNR > 0)");
    QVariantMap werte;
    if (!nummer.isEmpty()) {
        bool ok = false;
        const int nr = nummer.toInt(&ok);
        if (!ok) {
            mv::vcl::messageDlg(QStringLiteral("Die Lieferscheinnummer ist ungültig."), mv::vcl::MsgType::Warning,
                                mv::vcl::mbOK);
            return false;
        }
        sql += QStringLiteral("  and (K.LIEFSCHNR = :LIEFSCHNR)");
        werte.insert(QStringLiteral("LIEFSCHNR"), nr);
    }
    if (!kunde.isEmpty()) {
        sql += QStringLiteral("  and (K.KUNDENR = :KUNDENR)");
        werte.insert(QStringLiteral("KUNDENR"), kunde);
    }
    if (berechnet == 1)
        sql += QStringLiteral("  and (K.BERECHNET = 'J')");
    else if (berechnet == 2)
        sql += QStringLiteral("  and (K.BERECHNET = 'N')");
    sql += QStringLiteral(" order by   K.LIEFSCHNR desc");
    m_sql = sql;
    m_werte = werte;
    return lesen();
}

bool TFLieferscheinListe::lesen()
{
    try {
        qry_Lieferscheine->close();
        transaktionErneuern(IBTransView);
        qry_Lieferscheine->setSql(m_sql);
        for (auto it = m_werte.cbegin(); it != m_werte.cend(); ++it)
            qry_Lieferscheine->paramByName(it.key()).setValue(it.value());
        qry_Lieferscheine->open();
        grd_Lieferscheine->Reload();
        ip_Kopf->SetTitle(kTitel + QStringLiteral(" [Anzahl: ") + QString::number(qry_Lieferscheine->recordCount())
                          + QLatin1Char(']'));
        return true;
    } catch (const std::exception& e) {
        ip_Kopf->SetTitle(kTitel + QStringLiteral(" [Anzahl: 0]"));
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung(QStringLiteral("TFLieferscheinListe.btnAktualisierenClick()"),
                                        QStringLiteral("Fehler beim Ausführen der Abfrage Lieferscheine ermitteln).\r\n"),
                                        datenzugriff::fehlerText(e), &e);
        return false;
    }
}

void TFLieferscheinListe::btnUebernehmenClick()
{
    if (pcSeiten->currentIndex() == 1) {
        QStringList nummern;
        int referenz = 0;
        bool ohneAdresse = false;
        for (int r = 0; r < grd_Positionen->rowCount(); ++r) {
            if (!grd_Positionen->item(r, 0)->isSelected())
                continue;
            nummern << grd_Positionen->item(r, 0)->data(Qt::UserRole).toString();
            const int adresse = grd_Positionen->item(r, 6)->text().toInt();
            if (adresse <= 0) {
                ohneAdresse = true;
            } else if (referenz == 0) {
                referenz = adresse;
            } else if (adresse != referenz) {
                mv::vcl::messageDlg(QStringLiteral("Es wurden Lieferscheinpositionen mit unterschiedlichen "
                                                   "Rechnungsadressen ausgewählt.\rVorgang wurde abgebrochen."),
                                    mv::vcl::MsgType::Information, mv::vcl::mbOK);
                return;
            }
        }
        if (nummern.isEmpty()) {
            mv::vcl::messageDlg(QStringLiteral("Es wurde kein Satz ausgewählt."), mv::vcl::MsgType::Information,
                                mv::vcl::mbOK);
            return;
        }
        if (ohneAdresse && referenz > 0
            && mv::vcl::messageDlg(QStringLiteral("Es wurden Lieferscheinpositionen mit und ohne Rechnungsadressen "
                                                  "ausgewählt.\rMöchten Sie fortsetzen?"),
                                   mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
                   != mv::vcl::mrYes)
            return;
        Auswahl_Nummer.clear();
        Auswahl_Name = QStringLiteral(" in (") + nummern.join(QLatin1Char(',')) + QStringLiteral(") ");
        setModalResult(mv::vcl::mrOk);
        close();
        return;
    }
    if (Auswahlmodus == 1) {
        QStringList nummern;
        if (grd_Lieferscheine->FindFirstSelected()) {
            do
                nummern << grd_Lieferscheine->GetAsString(QStringLiteral("LIEFSCHNR")).trimmed();
            while (grd_Lieferscheine->FindNextSelected());
        }
        if (!nummern.isEmpty()) {
            Auswahl_Nummer = QStringLiteral(" in (") + nummern.join(QLatin1Char(',')) + QStringLiteral(") ");
            Auswahl_Name.clear();
        }
    } else if (grd_Lieferscheine->Count() > 0) {
        Auswahl_Name = grd_Lieferscheine->GetAsString(QStringLiteral("LIEFSCHNR")).trimmed();
    }
    setModalResult(mv::vcl::mrOk);
    close();
}

void TFLieferscheinListe::btnAbbrechenClick()
{
    Auswahl_Nummer.clear();
    Auswahl_Name.clear();
    setModalResult(mv::vcl::mrCancel);
    close();
}

void TFLieferscheinListe::nachAenderungLesen()
{
    // the search read again; the highlighted and the marked notes stay
    const QString aktuell =
        grd_Lieferscheine->Count() > 0 ? grd_Lieferscheine->GetAsString(QStringLiteral("LIEFSCHNR")).trimmed() : QString();
    const QStringList markiert = markierteLieferscheine();
    if (!lesen())
        return;
    int zeile = 0;
    for (int i = 0; i < grd_Lieferscheine->Count(); ++i) {
        const QString nr = grd_Lieferscheine->GetAsStringByIndex(i, QStringLiteral("LIEFSCHNR")).trimmed();
        if (markiert.contains(nr))
            grd_Lieferscheine->SetSelectedByIndex(i, true, false);
        if (nr == aktuell)
            zeile = i;
    }
    if (grd_Lieferscheine->Count() > 0)
        grd_Lieferscheine->SetIndex(zeile);
    grd_Lieferscheine->RefreshView(false, true);
}

QStringList TFLieferscheinListe::markierteLieferscheine()
{
    QStringList nummern;
    if (grd_Lieferscheine->FindFirstSelected()) {
        do {
            bool ok = false;
            const int nr = grd_Lieferscheine->GetAsString(QStringLiteral("LIEFSCHNR")).trimmed().toInt(&ok);
            if (ok)
                nummern << QString::number(nr);
        } while (grd_Lieferscheine->FindNextSelected());
    }
    return nummern;
}

void TFLieferscheinListe::_Positionen_Laden()
{
    grd_Bestellnummern->setRowCount(0);
    grd_Positionen->setRowCount(0);
    const QStringList nummern = markierteLieferscheine();
    if (nummern.isEmpty())
        return;
    // one bound value per marked note (whole numbers only)
    QStringList namen;
    QVariantMap werte;
    for (int i = 0; i < nummern.size(); ++i) {
        namen << QStringLiteral(":L%1").arg(i);
        werte.insert(QStringLiteral("L%1").arg(i), nummern.at(i).toInt());
    }
    const QString liste = namen.join(QLatin1Char(','));
    try {
        TransaktionsWaechter ta(datenzugriff::gebunden(IBTransView), TransaktionsBeginn::Neu);
        const auto bestellnummern = lieferschein_intern::zeilenLesen(
            IBTransView,
            QStringLiteral("Select A.BESTELLNR From LIEFPOS L Left Outer Join AUFSTAMM A On (A.AUFTRAGNR = L.AUFTRAGNR) "
                           "Where L.LIEFERSCHEINNR in (%1) Group By A.BESTELLNR Order By A.BESTELLNR")
                .arg(liste),
            werte);
        for (const QVariantMap& b : bestellnummern) {
            const int r = grd_Bestellnummern->rowCount();
            grd_Bestellnummern->insertRow(r);
            grd_Bestellnummern->setItem(r, 0, new QTableWidgetItem(b.value(QStringLiteral("BESTELLNR")).toString()));
        }
        const auto positionen = lieferschein_intern::zeilenLesen(
            IBTransView,
            QStringLiteral("Select L.LIEFERSCHEINNR, L.LIEFERSCHEINPOS, L.ARTIKELNR, L.NUMMER, A.BESTELLNR, "
                           "Coalesce(A.RECHADRESS, 0) as RECHADRESS, coalesce(R.NAME, '') as RECHNAME, L.LMENGE, "
                           "coalesce((select sum(rp.RMENGE) from RECHPOS rp join RECHKOPF rk on (rk.RECHNR = rp.RECHNR) "
                           "where (rp.LIEFERSCHEINNR = L.LIEFERSCHEINNR) and (rp.LIEFERSCHEINPOS = L.LIEFERSCHEINPOS) "
                           "and (rk.STORNO = 'N')), 0) as MENGE_OFFEN From LIEFPOS L Left Outer Join AUFSTAMM A On "
                           "(A.AUFTRAGNR = L.AUFTRAGNR) Left Outer Join KDRECHAD R On (R.NUMMER = A.RECHADRESS) Where "
                           "L.LIEFERSCHEINNR in (%1) Order by A.AUFTRAGNR, L.LIEFERSCHEINNR, L.LIEFERSCHEINPOS")
                .arg(liste),
            werte);
        for (const QVariantMap& p : positionen) {
            const int r = grd_Positionen->rowCount();
            grd_Positionen->insertRow(r);
            const QStringList texte{p.value(QStringLiteral("LIEFERSCHEINNR")).toString(),
                                    p.value(QStringLiteral("LIEFERSCHEINPOS")).toString(),
                                    p.value(QStringLiteral("BESTELLNR")).toString(),
                                    p.value(QStringLiteral("ARTIKELNR")).toString(),
                                    QString::number(p.value(QStringLiteral("LMENGE")).toDouble()),
                                    QString::number(p.value(QStringLiteral("MENGE_OFFEN")).toDouble()),
                                    p.value(QStringLiteral("RECHADRESS")).toString(),
                                    p.value(QStringLiteral("RECHNAME")).toString()};
            for (int c = 0; c < texte.size(); ++c)
                grd_Positionen->setItem(r, c, new QTableWidgetItem(texte.at(c)));
            grd_Positionen->item(r, 0)->setData(Qt::UserRole, p.value(QStringLiteral("NUMMER")).toInt());
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung(QStringLiteral("TFLieferscheinListe.pcSeitenChange()"),
                                        QStringLiteral("Fehler beim Lesen der Lieferscheinpositionen."),
                                        datenzugriff::fehlerText(e), &e);
    }
    grd_Positionen->setColumnHidden(7, Auswahlmodus != 1);
}

void TFLieferscheinListe::_Bestellnummern_Markieren()
{
    QStringList gewaehlt;
    for (int r = 0; r < grd_Bestellnummern->rowCount(); ++r)
        if (grd_Bestellnummern->item(r, 0)->isSelected())
            gewaehlt << grd_Bestellnummern->item(r, 0)->text();
    grd_Positionen->clearSelection();
    int erste = -1;
    for (int r = 0; r < grd_Positionen->rowCount(); ++r)
        if (gewaehlt.contains(grd_Positionen->item(r, 2)->text())) {
            grd_Positionen->selectRow(r);
            if (erste < 0)
                erste = r;
        }
    if (erste >= 0)
        grd_Positionen->scrollToItem(grd_Positionen->item(erste, 0));
}
