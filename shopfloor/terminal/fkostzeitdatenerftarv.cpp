#include "shopfloor/terminal/fkostzeitdatenerftarv.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "articles/daten/datamaterial.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "shopfloor/deviations/fzeitabwassisttarv.h"
#include "shopfloor/terminal/fkostzeitdatenassistmattarv.h"
#include "shopfloor/terminal/fkostzeitdatenassistteiletarv.h"
#include "shopfloor/terminal/fkostzeitdatenassistzeittarv.h"
#include "shopfloor/terminal/zeitabwereignis.h"
#include "shopfloor/variants/datazeittarv.h"
#include "shopfloor/variants/zeitdialogdaten.h"

using fensterbau::benannt;

namespace {

QString datenZahl(double d)
{
    return QLocale(QLocale::German).toString(d, 'f', 2);
}

bool datenZahlLesen(const QString& text, double& wert)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        wert = 0;
        return true;
    }
    return mv::text::tryStrToFloat(t, wert);
}

QTableWidgetItem* datenZelle(const QString& text, bool bearbeitbar = false)
{
    auto* z = new QTableWidgetItem(text);
    if (!bearbeitbar)
        z->setFlags(z->flags() & ~Qt::ItemIsEditable);
    return z;
}

QTableWidget* datenGitter(QWidget* eltern, const char* name, const QStringList& titel)
{
    auto* g = benannt(new QTableWidget(0, int(titel.size()), eltern), name);
    g->setHorizontalHeaderLabels(titel);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

TFKostZeitDatenErfTarv::TFKostZeitDatenErfTarv(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FKostZeitDatenErfTarv"));
    setClassName(QStringLiteral("TFKostZeitDatenErfTarv"));
    setCaption(QStringLiteral("Datenerfassung"));
    resize(980, 720);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Teile"), this));
    gridTeile = datenGitter(this, "gridTeile",
                            {QStringLiteral("Nr. *"), QStringLiteral("Pos."), QStringLiteral("Nr.*"),
                             QStringLiteral("Pos."), QStringLiteral("Teile-Nr. *"),
                             QStringLiteral("Teile-Bez."), QStringLiteral("Soll"), QStringLiteral("Ist"),
                             QStringLiteral("Lagerort"), QStringLiteral("Lagerort Info"), QStringLiteral("Zeitanteil")});
    v->addWidget(gridTeile, 1);
    auto* material = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Reservierungen (Doppelklick: verbrauchen)"), this));
    dbGridLagerres = datenGitter(this, "dbGridLagerres",
                                 {QStringLiteral("Mat.-Nr. *"), QStringLiteral("Bez./Format"),
                                  QStringLiteral("reservierte Menge")});
    dbGridLagerres->setSelectionBehavior(QAbstractItemView::SelectRows);
    links->addWidget(dbGridLagerres);
    btnMatAlternativ =
        fensterbau::knopf(this, QStringLiteral("btnMatAlternativ"), QStringLiteral("alternatives Material auswählen"));
    links->addWidget(btnMatAlternativ);
    links->addWidget(new QLabel(QStringLiteral("Verbrauch"), this));
    gridLagerResVerbrauch = datenGitter(this, "gridLagerResVerbrauch",
                                        {QStringLiteral("reserviert*"), QStringLiteral("verwendet"),
                                         QStringLiteral("Verbrauch"), QStringLiteral("Rest Mat.-Nr."),
                                         QStringLiteral("Format X"), QStringLiteral("Format Y"), QStringLiteral("Menge"),
                                         QStringLiteral("Lagerort")});
    gridLagerResVerbrauch->setSelectionBehavior(QAbstractItemView::SelectRows);
    links->addWidget(gridLagerResVerbrauch);
    material->addLayout(links, 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("Lagerorte"), this));
    dbGrdLagerorte = datenGitter(this, "dbGrdLagerorte",
                                 {QStringLiteral("Lagerort"), QStringLiteral("Bestand"), QStringLiteral("Verbrauch")});
    rechts->addWidget(dbGrdLagerorte);
    lLagerOrteVerbrauch = benannt(new QLabel(this), "lLagerOrteVerbrauch");
    lVerbrauchHinweis = benannt(new QLabel(this), "lVerbrauchHinweis");
    rechts->addWidget(lLagerOrteVerbrauch);
    rechts->addWidget(lVerbrauchHinweis);
    material->addLayout(rechts, 1);
    v->addLayout(material, 1);
    auto* zeiten = new QFormLayout;
    edRuestzeit = benannt(new QLineEdit(QStringLiteral("0"), this), "edRuestzeit");
    edFertigZeit = benannt(new QLineEdit(QStringLiteral("0"), this), "edFertigZeit");
    edSollKst = benannt(new QLineEdit(this), "edSollKst");
    edSollKst->setReadOnly(true);
    lpKostenSt = benannt(new QComboBox(this), "lpKostenSt");
    lpKostenSt->setEditable(true);
    edBemerkung = benannt(new QLineEdit(this), "edBemerkung");
    zeiten->addRow(QStringLiteral("Rüstzeit:"), edRuestzeit);
    zeiten->addRow(QStringLiteral("Fertigungszeit:"), edFertigZeit);
    zeiten->addRow(QStringLiteral("Soll-Kostenstelle:"), edSollKst);
    zeiten->addRow(QStringLiteral("Ist-Kostenstelle:"), lpKostenSt);
    zeiten->addRow(QStringLiteral("Bemerkung:"), edBemerkung);
    v->addLayout(zeiten);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btnVerbuchen = fensterbau::knopf(this, QStringLiteral("btnVerbuchen"), QStringLiteral("verbuchen"));
    btnEnde = fensterbau::knopf(this, QStringLiteral("btnEnde"), QStringLiteral("Ende"));
    knoepfe->addWidget(btnVerbuchen);
    knoepfe->addWidget(btnEnde);
    v->addLayout(knoepfe);

    connect(btnVerbuchen, &QPushButton::clicked, this, [this] { btnVerbuchenClick(); });
    connect(btnMatAlternativ, &QPushButton::clicked, this, [this] { btnMatAlternativClick(); });
    connect(btnEnde, &QPushButton::clicked, this, [this] { close(); });
    connect(dbGridLagerres, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) { Verbrauch_Anlegen(zeile); });
    connect(gridLagerResVerbrauch, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_fuellen)
            orteAnzeigen();
    });
    connect(gridLagerResVerbrauch, &QTableWidget::cellChanged, this, [this](int zeile, int spalte) {
        if (m_fuellen || zeile >= m_verbrauch.size())
            return;
        if (spalte >= vsFormatX) {
            restGeaendert(zeile, spalte);
            return;
        }
        if (spalte != vsVerbrauch)
            return;
        double d = 0;
        if (datenZahlLesen(gridLagerResVerbrauch->item(zeile, vsVerbrauch)->text(), d))
            m_verbrauch[zeile].Verbrauch = d;
        orteAnzeigen();
    });
    // the remnant's material number is drawn on the remnant cell
    connect(gridLagerResVerbrauch, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int spalte) {
        if (spalte == vsRestNr)
            Rest_Anlegen(zeile);
        else if (spalte == vsLagerort)
            Restlagerort_Auswaehlen(zeile);
    });
    connect(dbGrdLagerorte, &QTableWidget::cellChanged, this, [this](int zeile, int spalte) {
        if (m_fuellen || spalte != 2)
            return;
        double d = 0;
        if (datenZahlLesen(dbGrdLagerorte->item(zeile, 2)->text(), d))
            Lagerort_Verbrauch_Setzen(zeile, d);
    });
}

TFKostZeitDatenErfTarv::~TFKostZeitDatenErfTarv() = default;

void TFKostZeitDatenErfTarv::_Erfassung_Starten()
{
    if (!Daten)
        return;
    m_erfassung = std::make_unique<TTarvDatenerfassung>(Daten);
    edSollKst->setText(QString::number(SollKostSt));
    for (const auto& [nr, bez] : Daten->Kostenstellen_Angebot(SollKostSt).wertOder({}))
        lpKostenSt->addItem(QString::number(nr) + QStringLiteral("  ") + bez, nr);
    lpKostenSt->setEditText(QString::number(SollKostSt));
    const TErgebnis<QList<TErfassungsteil>> teile = m_erfassung->Teile_Laden(Auftragsart, AuftragNr, TeileID, SollKostSt);
    if (!teile) {
        mv::vcl::messageDlg(teile.Meldung(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return;
    }
    m_teile = *teile;
    m_fuellen = true;
    gridTeile->setRowCount(int(m_teile.size()));
    for (int z = 0; z < m_teile.size(); ++z) {
        const TErfassungsteil& t = m_teile.at(z);
        // a nesting job's number and position, empty for an order part
        const QString topsNr = t.TopsAuftragNr > 0 ? QString::number(t.TopsAuftragNr) : QString();
        const QString topsPos = t.TopsAuftragNr > 0 ? QString::number(t.TopsAufPos) : QString();
        const QStringList werte{topsNr, topsPos, QString::number(t.AuftragNr), QString::number(t.AufPos), t.TeileNr, t.TeileBez,
                                datenZahl(t.SollMenge), QString(), QString(), QString(), datenZahl(t.Zeitanteil)};
        for (int s = 0; s < werte.size(); ++s)
            gridTeile->setItem(z, s, datenZelle(werte.at(s), s >= tsIst && s <= tsInfo));
    }
    m_reservierungen = AuftragNr > 0 ? m_erfassung->Reservierungen(Auftragsart, AuftragNr, TeileID).wertOder({}) : QList<TMaterialreservierung>{};
    dbGridLagerres->setRowCount(int(m_reservierungen.size()));
    for (int z = 0; z < m_reservierungen.size(); ++z) {
        const TMaterialreservierung& r = m_reservierungen.at(z);
        dbGridLagerres->setItem(z, 0, datenZelle(QString::number(r.MatNr)));
        dbGridLagerres->setItem(z, 1, datenZelle(r.Bezeichnung));
        dbGridLagerres->setItem(z, 2, datenZelle(datenZahl(r.Menge)));
    }
    m_fuellen = false;
    if (dbGridLagerres->rowCount() > 0)
        dbGridLagerres->setCurrentCell(0, 0);
    if (gridTeile->rowCount() > 0)
        gridTeile->setCurrentCell(0, 0);
    btnVerbuchen->setEnabled(!Assistentenmodus);
    if (!Assistentenmodus)
        return;
    setCaption(caption() + QStringLiteral(" - Assistentenmodus"));
    if (Assistenten_Ausfuehren())
        _Verbuchen();
    close();
}

bool TFKostZeitDatenErfTarv::Assistenten_Ausfuehren()
{
    // one material wizard per material, moving on through the reservations
    QString naechster;
    for (;;) {
        Assistent = TMatAssistAntwort{};
        std::unique_ptr<TFKostZeitDatenAssistMatTarv> m(mv::vcl::createForm<TFKostZeitDatenAssistMatTarv>(this));
        m->Erfassung = this;
        m->Daten = Daten;
        m->showModal();
        naechster = Assistent.NaechsterAssistent;
        if (!Assistent.Abgebrochen && Assistent.MatNr > 0)
            Verbrauch_Uebernehmen(Assistent);
        if (!Assistent.WeiteresMaterial)
            break;
        if (const int n = dbGridLagerres->rowCount(); n > 0)
            dbGridLagerres->setCurrentCell((dbGridLagerres->currentRow() + 1) % n, 0);
    }
    // the parts one by one, after the last the first again
    if (naechster == QLatin1String("Teiledaten") && gridTeile->rowCount() > 0) {
        for (;;) {
            std::unique_ptr<TFKostZeitDatenAssistTeileTarv> t(mv::vcl::createForm<TFKostZeitDatenAssistTeileTarv>(this));
            t->Erfassung = this;
            t->Daten = Daten;
            t->showModal();
            const int z = gridTeile->currentRow();
            if (!t->Abgebrochen && z >= 0) {
                gridTeile->item(z, tsIst)->setText(QString::number(t->IstMenge));
                gridTeile->item(z, tsLagerort)->setText(t->LagerText);
                gridTeile->item(z, tsInfo)->setText(t->LagerInfo);
            }
            naechster = t->NaechsterAssistent;
            if (!t->WeiteresTeil)
                break;
            gridTeile->setCurrentCell((z + 1) % gridTeile->rowCount(), 0);
        }
    }
    if (naechster == QLatin1String("Zeiten")) {
        std::unique_ptr<TFKostZeitDatenAssistZeitTarv> z(mv::vcl::createForm<TFKostZeitDatenAssistZeitTarv>(this));
        z->Erfassung = this;
        z->Daten = Daten;
        z->showModal();
    }
    return Daten_Erfasst
           && mv::vcl::messageDlg(QStringLiteral("Sollen die erfassten Daten jetzt verbucht werden?"),
                                  mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
                  == mv::vcl::mrYes;
}

bool TFKostZeitDatenErfTarv::Verbrauch_Uebernehmen(const TMatAssistAntwort& a)
{
    if (!m_erfassung)
        return false;
    TMaterialverbrauch v;
    const int r = dbGridLagerres->currentRow();
    if (r >= 0 && r < m_reservierungen.size()) {
        const TMaterialreservierung& res = m_reservierungen.at(r);
        v.LagerresNummer = res.Nummer;
        v.LagerresMatNr = res.MatNr;
        v.Reservierungsmenge = res.Menge;
        v.OberAufNr = res.OberAufNr;
        v.OberAufPos = res.OberAufPos;
    } else {
        v.OberAufNr = AuftragNr;
        v.OberAufPos = AuftragPos;
    }
    v.MatNr = a.MatNr;
    v.Verbrauch = a.Verbrauch;
    v.Lagerorte = a.Lagerorte;
    if (a.RestMenge > 0) {
        v.RestFormatX = a.RestFormatX;
        v.RestFormatY = a.RestFormatY;
        v.RestMenge = a.RestMenge;
        v.RestMatNrNeu = a.RestMatNr;
        v.RestBemerkung = a.RestBemerkung;
        if (a.RestLagerortNr > 0) {
            v.RestLagerortNr = a.RestLagerortNr;
            v.RestLagerortText = a.RestLagerortText;
        }
    }
    if (!_Ergebnis_Zeigen(m_erfassung->Verbrauch_Erfassen(v), QStringLiteral("_Uebernehme_MatVerbrauch")))
        return false;
    m_verbrauch << v;
    m_orte << m_erfassung->Material_Lagerorte(v.MatNr).wertOder({});
    verbrauchAnzeigen();
    gridLagerResVerbrauch->setCurrentCell(int(m_verbrauch.size()) - 1, 2);
    orteAnzeigen();
    return true;
}

void TFKostZeitDatenErfTarv::btnMatAlternativClick()
{
    const int r = dbGridLagerres->currentRow();
    const bool reserviert = r >= 0 && r < m_reservierungen.size();
    const QString frage = reserviert ? QStringLiteral("Wollen Sie für das Material %1 ein alternatives Material in den "
                                                      "Verbrauch setzen ?")
                                           .arg(m_reservierungen.at(r).MatNr)
                                     : QStringLiteral("Wollen Sie ein Material in den Verbrauch setzen ?");
    if (mv::vcl::messageDlg(frage, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    int nr = 0;
    QString name;
    QString werkstoff;
    double x = 0;
    double y = 0;
    // the list pre-filtered by the reserved material's thickness
    double z = reserviert ? m_reservierungen.at(r).Dicke : 0;
    if (!_Materialliste_Auswahl_Filter(QString(), 0, 3, false, false, nr, 0, name, werkstoff, x, y, z) || nr <= 0)
        return;
    if (reserviert) {
        Verbrauch_Anlegen(r, nr);
        return;
    }
    TMatAssistAntwort a;
    a.MatNr = nr;
    Verbrauch_Uebernehmen(a);
}

void TFKostZeitDatenErfTarv::Verbrauch_Anlegen(int Reservierung, int MatNr)
{
    if (!m_erfassung || Reservierung < 0 || Reservierung >= m_reservierungen.size())
        return;
    const TMaterialreservierung& r = m_reservierungen.at(Reservierung);
    TMaterialverbrauch v;
    v.LagerresNummer = r.Nummer;
    v.LagerresMatNr = r.MatNr;
    v.MatNr = MatNr > 0 ? MatNr : r.MatNr;
    v.Reservierungsmenge = r.Menge;
    v.OberAufNr = r.OberAufNr;
    v.OberAufPos = r.OberAufPos;
    if (!m_erfassung->Verbrauch_Erfassen(v)) {
        mv::vcl::messageDlg(QStringLiteral("Problem bei Übernahme von Materialverbrauch"), mv::vcl::MsgType::Error,
                            mv::vcl::mbOK);
        return;
    }
    m_verbrauch << v;
    m_orte << m_erfassung->Material_Lagerorte(v.MatNr).wertOder({});
    verbrauchAnzeigen();
    gridLagerResVerbrauch->setCurrentCell(int(m_verbrauch.size()) - 1, 2);
    orteAnzeigen();
}

void TFKostZeitDatenErfTarv::verbrauchAnzeigen()
{
    m_fuellen = true;
    gridLagerResVerbrauch->setRowCount(int(m_verbrauch.size()));
    for (int z = 0; z < m_verbrauch.size(); ++z) {
        const TMaterialverbrauch& v = m_verbrauch.at(z);
        gridLagerResVerbrauch->setItem(z, vsReserviert,
                                       datenZelle(v.LagerresMatNr > 0 ? QString::number(v.LagerresMatNr) : QString()));
        auto* verwendet = datenZelle(QString::number(v.MatNr));
        verwendet->setBackground(v.MatNr == v.LagerresMatNr ? QColor(Qt::green) : QColor(Qt::magenta));
        gridLagerResVerbrauch->setItem(z, vsVerwendet, verwendet);
        gridLagerResVerbrauch->setItem(z, vsVerbrauch, datenZelle(datenZahl(v.Verbrauch), true));
        // the remnant's fields: silver and closed until it has its number
        const bool rest = v.RestMatNrNeu > 0;
        const QStringList werte{rest ? QString::number(v.RestMatNrNeu) : QString(),
                                v.RestFormatX > 0 ? QString::number(v.RestFormatX) : QString(),
                                v.RestFormatY > 0 ? QString::number(v.RestFormatY) : QString(),
                                v.RestMenge > 0 ? QString::number(v.RestMenge) : QString(), v.RestLagerortText};
        for (int s = vsRestNr; s <= vsLagerort; ++s) {
            auto* zelle = datenZelle(werte.at(s - vsRestNr), rest && s > vsRestNr);
            zelle->setBackground(rest && s > vsRestNr ? QColor(Qt::white) : QColor(Qt::lightGray));
            gridLagerResVerbrauch->setItem(z, s, zelle);
        }
    }
    m_fuellen = false;
}

void TFKostZeitDatenErfTarv::Rest_Anlegen(int Zeile)
{
    if (!m_erfassung || Zeile < 0 || Zeile >= m_verbrauch.size() || m_verbrauch.at(Zeile).RestMatNrNeu > 0)
        return;
    const TErgebnis<int> nr = m_erfassung->RestMatNr_Neu();
    if (!_Ergebnis_Zeigen(nr, QStringLiteral("_Get_RestMatNr_Neu")))
        return;
    m_verbrauch[Zeile].RestMatNrNeu = *nr;
    verbrauchAnzeigen();
    gridLagerResVerbrauch->setCurrentCell(Zeile, vsFormatX);
}

bool TFKostZeitDatenErfTarv::Restlagerort_Auswaehlen(int Zeile)
{
    if (Zeile < 0 || Zeile >= m_verbrauch.size() || m_verbrauch.at(Zeile).RestMatNrNeu <= 0)
        return false;
    int nummer = 0;
    QString name;
    if (!_Lagerort_Auswahl(nummer, name) || nummer <= 0)
        return false;
    m_verbrauch[Zeile].RestLagerortNr = nummer;
    m_verbrauch[Zeile].RestLagerortText = name;
    verbrauchAnzeigen();
    return true;
}

void TFKostZeitDatenErfTarv::restGeaendert(int Zeile, int Spalte)
{
    TMaterialverbrauch& v = m_verbrauch[Zeile];
    const QString text = gridLagerResVerbrauch->item(Zeile, Spalte)->text().trimmed();
    if (Spalte == vsLagerort) {
        v.RestLagerortNr = 0;
        v.RestLagerortText.clear();
        if (!text.isEmpty() && Daten) {
            const TErgebnis<std::pair<int, QString>> ort = Daten->Lagerort_Aus_Text(text);
            if (ort) {
                v.RestLagerortNr = ort->first;
                v.RestLagerortText = ort->second;
            } else {
                mv::vcl::messageDlg(ort.Meldung(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
            }
        }
    } else {
        bool ok = false;
        const int zahl = text.toInt(&ok);
        double& feld = Spalte == vsFormatX ? v.RestFormatX : Spalte == vsFormatY ? v.RestFormatY : v.RestMenge;
        feld = ok && zahl > 0 ? zahl : 0;
    }
    verbrauchAnzeigen();
}

bool TFKostZeitDatenErfTarv::Rest_Vollstaendig(const TMaterialverbrauch& v)
{
    return v.RestMatNrNeu <= 0
           || (v.RestFormatX > 0 && v.RestFormatY > 0 && v.RestMenge > 0 && v.RestLagerortNr > 0);
}

void TFKostZeitDatenErfTarv::orteAnzeigen()
{
    const int z = gridLagerResVerbrauch->currentRow();
    m_fuellen = true;
    if (z < 0 || z >= m_verbrauch.size()) {
        dbGrdLagerorte->setRowCount(0);
        m_fuellen = false;
        return;
    }
    const QList<QVariantMap>& orte = m_orte.at(z);
    dbGrdLagerorte->setRowCount(int(orte.size()));
    double summe = 0;
    for (int o = 0; o < orte.size(); ++o) {
        const int nr = orte.at(o).value(QStringLiteral("ILAGERORTNR")).toInt();
        double menge = 0;
        for (const auto& [ort, m] : m_verbrauch.at(z).Lagerorte)
            if (ort == nr)
                menge = m;
        summe += menge;
        dbGrdLagerorte->setItem(o, 0, datenZelle(orte.at(o).value(QStringLiteral("LAGERORT")).toString()));
        dbGrdLagerorte->setItem(o, 1, datenZelle(datenZahl(orte.at(o).value(QStringLiteral("FBESTAND")).toDouble())));
        dbGrdLagerorte->setItem(o, 2, datenZelle(datenZahl(menge), true));
    }
    lLagerOrteVerbrauch->setText(datenZahl(summe));
    const QString hinweis = TTarvDatenerfassung::Verbrauch_Hinweis(m_verbrauch.at(z).Verbrauch, summe);
    lVerbrauchHinweis->setText(hinweis);
    lVerbrauchHinweis->setStyleSheet(hinweis.isEmpty() ? QStringLiteral("color: green;") : QStringLiteral("color: red;"));
    m_fuellen = false;
}

void TFKostZeitDatenErfTarv::Lagerort_Verbrauch_Setzen(int Zeile, double Menge)
{
    const int z = gridLagerResVerbrauch->currentRow();
    if (z < 0 || z >= m_verbrauch.size() || Zeile < 0 || Zeile >= m_orte.at(z).size())
        return;
    const QVariantMap& ort = m_orte.at(z).at(Zeile);
    if (Menge > ort.value(QStringLiteral("FBESTAND")).toDouble())
        mv::vcl::messageDlg(QStringLiteral("Der Verbrauch überschreitet den Bestand an dem betreffenden Lagerort!"),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    const int nr = ort.value(QStringLiteral("ILAGERORTNR")).toInt();
    TMaterialverbrauch& v = m_verbrauch[z];
    bool da = false;
    for (auto& [o, m] : v.Lagerorte)
        if (o == nr) {
            m = Menge;
            da = true;
        }
    if (!da)
        v.Lagerorte << std::pair{nr, Menge};
    // the consumption is the sum of its locations
    double summe = 0;
    for (const auto& [o, m] : v.Lagerorte)
        summe += m;
    v.Verbrauch = summe;
    verbrauchAnzeigen();
    gridLagerResVerbrauch->setCurrentCell(z, 2);
    orteAnzeigen();
}

bool TFKostZeitDatenErfTarv::teileUebernehmen()
{
    for (int z = 0; z < m_teile.size(); ++z) {
        double ist = 0;
        if (!datenZahlLesen(gridTeile->item(z, tsIst)->text(), ist)) {
            mv::vcl::messageDlg(QStringLiteral("ungültige Eingabe"), mv::vcl::MsgType::Error, mv::vcl::mbOK);
            return false;
        }
        TErfassungsteil& t = m_teile[z];
        t.IstMenge = ist;
        t.LagerFach = gridTeile->item(z, tsLagerort)->text().trimmed();
        t.LagerInfo = gridTeile->item(z, tsInfo)->text().trimmed();
        const TErgebnis<> r = m_erfassung->Teil_Erfassen(t.Nummer, t.IstMenge, t.LagerFach, t.LagerInfo);
        if (!r) {
            mv::vcl::messageDlg(r.Meldung(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
            return false;
        }
    }
    return true;
}

void TFKostZeitDatenErfTarv::btnVerbuchenClick()
{
    if (!m_erfassung)
        return;
    bool ok = false;
    const int istKst = lpKostenSt->currentText().section(QLatin1Char(' '), 0, 0).trimmed().toInt(&ok);
    if (!ok || istKst <= 0) {
        mv::vcl::messageDlg(QStringLiteral("Bitte gültige Ist-Kostenstelle eingeben!"), mv::vcl::MsgType::Error,
                            mv::vcl::mbOK);
        return;
    }
    _Verbuchen();
}

void TFKostZeitDatenErfTarv::_Verbuchen()
{
    if (!m_erfassung)
        return;
    bool ok = false;
    int istKst = lpKostenSt->currentText().section(QLatin1Char(' '), 0, 0).trimmed().toInt(&ok);
    if (!ok || istKst <= 0)
        istKst = SollKostSt;
    double ruesten = 0;
    double fertigung = 0;
    if (!datenZahlLesen(edRuestzeit->text(), ruesten) || !datenZahlLesen(edFertigZeit->text(), fertigung)) {
        mv::vcl::messageDlg(QStringLiteral("falsche Zeitangabe"), mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return;
    }
    for (int z = 0; z < m_verbrauch.size(); ++z) {
        double summe = 0;
        for (const auto& [o, m] : m_verbrauch.at(z).Lagerorte)
            summe += m;
        const QString hinweis = TTarvDatenerfassung::Verbrauch_Hinweis(m_verbrauch.at(z).Verbrauch, summe);
        if (!hinweis.isEmpty()) {
            mv::vcl::messageDlg(hinweis, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            return;
        }
        // a remnant with its number needs sizes, pieces and a location
        if (!Rest_Vollstaendig(m_verbrauch.at(z))) {
            mv::vcl::messageDlg(QStringLiteral("Die Eingabedaten für den Materialverbrauch sind unvollständig!"),
                                mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            gridLagerResVerbrauch->setCurrentCell(z, vsFormatX);
            return;
        }
    }
    if (!teileUebernehmen())
        return;
    // the time deviation over all parts, justified where the rules ask
    TZeitAbwRahmen rahmen;
    rahmen.AuftragNr = AuftragNr;
    rahmen.AuftragPos = AuftragPos;
    rahmen.TeileNr = m_teile.isEmpty() ? QString() : m_teile.first().TeileNr;
    rahmen.PersNr = PersNr;
    rahmen.PersName = PersName;
    rahmen.IstKostSt = istKst;
    rahmen.SollKostSt = SollKostSt;
    QList<TZeitAbwTeil> pruefung;
    for (const TErfassungsteil& t : std::as_const(m_teile))
        pruefung << TZeitAbwTeil{t.KostResNr, t.Zeitanteil, t.IstMenge};
    const TErgebnis<TZeitAbwPruefung> p = Daten->Verbuchen_Teile_Check_To_Array(rahmen, 0, 0, pruefung, fertigung);
    if (!p) {
        mv::vcl::messageDlg(p.Meldung(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return;
    }
    if (*p == TZeitAbwPruefung::Begruendung_Noetig) {
        std::unique_ptr<TFZeitAbwAssistTarv> grund(mv::vcl::createForm<TFZeitAbwAssistTarv>(this));
        grund->Daten = Daten;
        grund->showModal();
        if (!Daten->ZeitAbw.Begruendet) {
            mv::vcl::messageDlg(QStringLiteral("Es wurden Zeitabweichungen festgestellt, die nicht oder ungenügend "
                                               "begründet wurden.\r\nEine Verbuchung ist nicht möglich."),
                                mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            return;
        }
    }
    QString text;
    bool material = false;
    for (const TMaterialverbrauch& v : std::as_const(m_verbrauch))
        material = material || v.Verbrauch > 0;
    if (material) {
        const TErgebnis<> m = m_erfassung->Material_Verbuchen(m_verbrauch, PersNr, Auftragsart);
        if (m) {
            text = QStringLiteral("Material wurde verbucht. ");
            resteVerbuchen();
        } else {
            mv::vcl::messageDlg(m.Meldung() + QStringLiteral("\r\n") + m.Detail(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
        }
    }
    // the stock service's question on negative stock comes back before
    // anything is booked; asked once, the parts are booked with the answer
    const auto teileVerbuchen = [&](TNegativBestand negativ) {
        return m_erfassung->Teile_Verbuchen(ruesten, fertigung, SollKostSt, istKst, PersNr, edBemerkung->text(),
                                            negativ);
    };
    TErgebnis<int> n = teileVerbuchen(TNegativBestand::Fragen);
    if (n.art() == TErgebnisBasis::Rueckfrage)
        n = teileVerbuchen(_Rueckfrage_Bestaetigt(n, QStringLiteral("TFKostZeitDatenErfTarv")) ? TNegativBestand::Ja
                                                                                                 : TNegativBestand::Nein);
    if (!n)
        mv::vcl::messageDlg(n.Meldung() + QStringLiteral("\r\n") + n.Detail(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
    else if (*n > 0)
        text += QStringLiteral("\n\r%1 Teile wurden mit anteiligen Fertigungszeiten verbucht. ").arg(*n);
    if (n && *n > 0) {
        // the parts' bookings are committed: their deviation event
        _ZeitAbw_Ereignis_Ausloesen(*Daten);
        // where the parts were put goes in front of the position's production remark
        TZeitdialogDaten auftrag(fensterbau::transaktion(this, "ta_Auftragsposition"));
        for (const TErfassungsteil& t : std::as_const(m_teile)) {
            if (t.IstMenge == 0 || t.LagerFach.isEmpty())
                continue;
            QString ort = t.LagerFach.toUpper();
            if (ort.startsWith(QLatin1String("$211."))) {
                const TErgebnis<std::pair<int, QString>> o = Daten->Lagerort_Aus_Text(ort.mid(1).remove(QLatin1Char('*')));
                if (o)
                    ort = o->second;
            }
            ort.remove(QLatin1Char('*')).remove(QLatin1Char('+'));
            if (!t.LagerInfo.isEmpty())
                ort += QStringLiteral("  ") + t.LagerInfo;
            if (ort.isEmpty())
                continue;
            const TErgebnis<> r = auftrag.Produktionsbemerkung_Ergaenzen(t.AuftragNr, t.AufPos, ort);
            if (!r)
                mv::vcl::messageDlg(r.Meldung(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
        }
    }
    mv::vcl::messageDlg(text.isEmpty() ? QStringLiteral("Es wurde nichts verbucht !") : text,
                        mv::vcl::MsgType::Information, mv::vcl::mbOK);
    close();
}

void TFKostZeitDatenErfTarv::resteVerbuchen()
{
    // the remnants cut from the material: a new material each, booked in at its location
    for (const TMaterialverbrauch& v : std::as_const(m_verbrauch)) {
        if (v.RestMenge <= 0)
            continue;
        if (!_dataMaterial) {
            _Nicht_Enthalten_Melden(QStringLiteral("T_dataMaterial"));
            return;
        }
        TMaterialRest rest;
        rest.QuellMaterialNr = v.MatNr;
        rest.AuftragNr = AuftragNr;
        rest.AufPos = AuftragPos;
        rest.AuftragsArt = Auftragsart;
        rest.X = v.RestFormatX;
        rest.Y = v.RestFormatY;
        rest.Menge = v.RestMenge;
        rest.NeueMaterialNr = v.RestMatNrNeu;
        rest.Bemerkung = v.RestBemerkung;
        rest.LagerortNr = v.RestLagerortNr;
        // the database's failure is shown as before; a refusal stays untold
        const TErgebnis<> r = _dataMaterial->_Rest_Erzeugen_Verbuchen(rest);
        if (r.art() == TErgebnisBasis::Fehler)
            _Ergebnis_Zeigen(r, QStringLiteral("_dataMaterial._Rest_Erzeugen_Verbuchen"));
    }
}
