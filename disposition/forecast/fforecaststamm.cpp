// The forecast settings list and its dialog.
#include "disposition/forecast/fforecaststamm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;
using namespace mv::vcl;

// --- the settings dialog ------------------------------------------------------------------

TFForeCast_Stamm_IU::TFForeCast_Stamm_IU(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FForeCast_Stamm_IU"));
    setClassName(QStringLiteral("TFForeCast_Stamm_IU"));
    setCaption(QStringLiteral("Einstellung Artikel im ForeCast"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Einstellung Artikel im ForeCast"), this));
    v->addWidget(new QLabel(QStringLiteral("Setzen Sie hier Einstellungen zum Artikel für den ForeCast."), this));
    auto* f = new QFormLayout;
    lbl_Artikelnummer = benannt(new QLabel(this), "lbl_Artikelnummer");
    lbl_Bezeichnung = benannt(new QLabel(this), "lbl_Bezeichnung");
    AdvEdit_Planungshorizont = benannt(new QLineEdit(this), "AdvEdit_Planungshorizont");
    AdvEdit_Fixierungshorizont = benannt(new QLineEdit(this), "AdvEdit_Fixierungshorizont");
    f->addRow(QStringLiteral("Artikelnummer"), lbl_Artikelnummer);
    f->addRow(QStringLiteral("Bezeichnung"), lbl_Bezeichnung);
    auto tage = [this](QLineEdit* e) {
        auto* h = new QHBoxLayout;
        h->addWidget(e);
        h->addWidget(new QLabel(QStringLiteral("Tag(e)"), this));
        return h;
    };
    f->addRow(QStringLiteral("Planungshorizont"), tage(AdvEdit_Planungshorizont));
    f->addRow(QStringLiteral("Fixierungshorizont"), tage(AdvEdit_Fixierungshorizont));
    v->addLayout(f);
    auto* b = new QHBoxLayout;
    AdvGlowBtn_Speichern = fensterbau::knopf(this, QStringLiteral("AdvGlowBtn_Speichern"), QStringLiteral("Speichern"));
    AdvGlowBtn_Abbrechen = fensterbau::knopf(this, QStringLiteral("AdvGlowBtn_Abbrechen"), QStringLiteral("Abbrechen"));
    b->addWidget(AdvGlowBtn_Speichern);
    b->addWidget(AdvGlowBtn_Abbrechen);
    v->addLayout(b);
    connect(AdvGlowBtn_Speichern, &QPushButton::clicked, this, &TFForeCast_Stamm_IU::AdvGlowBtn_SpeichernClick);
    connect(AdvGlowBtn_Abbrechen, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

int TFForeCast_Stamm_IU::Horizont(const QString& Text)
{
    bool ok = false;
    const int n = Text.trimmed().toInt(&ok);
    return ok && n >= 0 ? n : 0;
}

void TFForeCast_Stamm_IU::AdvGlowBtn_SpeichernClick()
{
    for (QLineEdit* e : {AdvEdit_Planungshorizont, AdvEdit_Fixierungshorizont})
        e->setText(QString::number(Horizont(e->text())));
    setModalResult(mrOk);
}

void TFForeCast_Stamm_IU::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        AdvGlowBtn_Abbrechen->click();
        return;
    }
    TFQuorForm_MV::keyPressEvent(e);
}

int _ForeCast_Einstellung_Bearbeiten(const QString& TeileNr, const QString& Bezeichnung, int& Planungshorizont,
                                     int& Fixierungshorizont)
{
    auto* d = new TFForeCast_Stamm_IU(nullptr);
    d->lbl_Artikelnummer->setText(TeileNr);
    d->lbl_Bezeichnung->setText(Bezeichnung);
    d->AdvEdit_Planungshorizont->setText(QString::number(Planungshorizont));
    d->AdvEdit_Fixierungshorizont->setText(QString::number(Fixierungshorizont));
    const int ergebnis = d->showModal();
    if (ergebnis == mrOk) {
        Planungshorizont = TFForeCast_Stamm_IU::Horizont(d->AdvEdit_Planungshorizont->text());
        Fixierungshorizont = TFForeCast_Stamm_IU::Horizont(d->AdvEdit_Fixierungshorizont->text());
    }
    d->free();
    return ergebnis;
}

void ForeCast_Fenster_Einrichten()
{
    TAnsprache a;
    a.Rueckfrage = [](const TErgebnisBasis& frage) {
        return messageDlg(frage.Meldung(), MsgType::Warning, mbYesNo) == mrYes;
    };
    TDM_ForeCast::_Fenster_Setzen(&_ForeCast_Einstellung_Bearbeiten, std::move(a));
}

// --- the list ----------------------------------------------------------------------------

TFForeCast_Stamm::TFForeCast_Stamm(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FForeCast_Stamm"));
    setClassName(QStringLiteral("TFForeCast_Stamm"));
    setFormStyle(FormStyle::MdiChild);
    setCaption(QStringLiteral("ForeCast - Stammdaten"));
    resize(700, 500);
    m_modul = DM_ForeCast ? DM_ForeCast : new TDM_ForeCast(this);

    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Grundeinstellungen Artikel im ForeCast"), this));
    v->addWidget(new QLabel(QStringLiteral("Übersicht über die Grundeinstellungen der Artikel im ForeCast mit Anzeige der "
                                           "Planungsdaten (Planungshorizont & Fixierungshorizont)."),
                            this));
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Teilenummer"), this));
    AdvEdit_ArtikelNr = benannt(new QLineEdit(this), "AdvEdit_ArtikelNr");
    AdvEdit_ArtikelNr->setMaxLength(40);
    filter->addWidget(AdvEdit_ArtikelNr);
    AdvGlowBtn_ArtikelListe = fensterbau::knopf(this, QStringLiteral("AdvGlowBtn_ArtikelListe"), QStringLiteral("..."));
    filter->addWidget(AdvGlowBtn_ArtikelListe);
    SBFilterloeschen = fensterbau::knopf(this, QStringLiteral("SBFilterloeschen"), QStringLiteral("X"));
    SBFilterloeschen->setToolTip(QStringLiteral("Filter zurücksetzen"));
    filter->addWidget(SBFilterloeschen);
    filter->addWidget(new QLabel(QStringLiteral("Bezeichnung:"), this));
    lbl_Bezeichnung = benannt(new QLabel(this), "lbl_Bezeichnung");
    filter->addWidget(lbl_Bezeichnung, 1);
    btFilterStarten = fensterbau::knopf(this, QStringLiteral("btFilterStarten"), QStringLiteral("Aktualisieren"));
    filter->addWidget(btFilterStarten);
    v->addLayout(filter);
    wowDBGrid_ForeCastArtikel = benannt(new QTableWidget(0, 4, this), "wowDBGrid_ForeCastArtikel");
    wowDBGrid_ForeCastArtikel->setHorizontalHeaderLabels({QStringLiteral("Artikel-Nr."), QStringLiteral("Bezeichnung"),
                                                          QStringLiteral("Planungshorizont"),
                                                          QStringLiteral("Fixierungshorizont")});
    wowDBGrid_ForeCastArtikel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wowDBGrid_ForeCastArtikel->setSelectionBehavior(QAbstractItemView::SelectRows);
    wowDBGrid_ForeCastArtikel->setSelectionMode(QAbstractItemView::SingleSelection);
    for (auto [s, w] : {std::pair{0, 150}, std::pair{1, 250}, std::pair{2, 100}, std::pair{3, 100}})
        wowDBGrid_ForeCastArtikel->setColumnWidth(s, w);
    v->addWidget(wowDBGrid_ForeCastArtikel, 1);
    auto* b = new QHBoxLayout;
    AdvGlowBtn_Hinzufuegen =
        fensterbau::knopf(this, QStringLiteral("AdvGlowBtn_Hinzufuegen"), QStringLiteral("Hinzufügen"));
    AdvGlowBtn_Bearbeiten =
        fensterbau::knopf(this, QStringLiteral("AdvGlowBtn_Bearbeiten"), QStringLiteral("Bearbeiten"));
    AdvGlowBtn_Entfernen = fensterbau::knopf(this, QStringLiteral("AdvGlowBtn_Entfernen"), QStringLiteral("Entfernen"));
    AdvGlowBtn_Close = fensterbau::knopf(this, QStringLiteral("AdvGlowBtn_Close"), QStringLiteral("Schließen"));
    for (QPushButton* k : {AdvGlowBtn_Hinzufuegen, AdvGlowBtn_Bearbeiten, AdvGlowBtn_Entfernen})
        b->addWidget(k);
    b->addStretch(1);
    b->addWidget(AdvGlowBtn_Close);
    v->addLayout(b);
    knoepfe(false);

    connect(btFilterStarten, &QPushButton::clicked, this, &TFForeCast_Stamm::_Aktualisieren);
    connect(SBFilterloeschen, &QPushButton::clicked, this, [this] { AdvEdit_ArtikelNr->clear(); });
    connect(AdvGlowBtn_ArtikelListe, &QPushButton::clicked, this, [this] {
        QString nr, name, meh;
        if (_Artikelliste_Oeffnen(this, true, 0, nr, name, meh) && !nr.trimmed().isEmpty()) {
            AdvEdit_ArtikelNr->setText(nr.trimmed());
            lbl_Bezeichnung->setText(name);
        }
    });
    connect(AdvGlowBtn_Hinzufuegen, &QPushButton::clicked, this, &TFForeCast_Stamm::AdvGlowBtn_HinzufuegenClick);
    connect(AdvGlowBtn_Bearbeiten, &QPushButton::clicked, this, &TFForeCast_Stamm::AdvGlowBtn_BearbeitenClick);
    connect(wowDBGrid_ForeCastArtikel, &QTableWidget::cellDoubleClicked, this,
            &TFForeCast_Stamm::AdvGlowBtn_BearbeitenClick);
    connect(AdvGlowBtn_Entfernen, &QPushButton::clicked, this, &TFForeCast_Stamm::AdvGlowBtn_EntfernenClick);
    connect(AdvGlowBtn_Close, &QPushButton::clicked, this, [this] { close(); });
}

QString TFForeCast_Stamm::artikelNr() const { return AdvEdit_ArtikelNr->text(); }
void TFForeCast_Stamm::setArtikelNr(const QString& nr) { AdvEdit_ArtikelNr->setText(nr); }
void TFForeCast_Stamm::_Artikel_Laden() { _Aktualisieren(); }

void TFForeCast_Stamm::knoepfe(bool an)
{
    for (QPushButton* k : {AdvGlowBtn_Hinzufuegen, AdvGlowBtn_Bearbeiten, AdvGlowBtn_Entfernen})
        k->setEnabled(an);
}

void TFForeCast_Stamm::_Aktualisieren()
{
    const int vorher = aktuelle() ? aktuelle()->Nummer : 0;
    knoepfe(false);
    try {
        m_zeilen = m_modul->_ForeCast_Stamm_Artikel(AdvEdit_ArtikelNr->text());
    } catch (const std::exception& e) {
        m_zeilen.clear();
        messageDlg(QStringLiteral("Die ForeCast-Daten konnten nicht gelesen werden.\r\n") + QString::fromUtf8(e.what()),
                   MsgType::Error, mbOK);
        return;
    }
    wowDBGrid_ForeCastArtikel->setRowCount(m_zeilen.size());
    for (int r = 0; r < m_zeilen.size(); ++r) {
        const TForeCastStamm& s = m_zeilen[r];
        const QStringList t{s.TeileNr, s.Artikelbez, QString::number(s.Planungshorizont),
                            QString::number(s.Fixierungshorizont)};
        for (int c = 0; c < t.size(); ++c)
            wowDBGrid_ForeCastArtikel->setItem(r, c, new QTableWidgetItem(t[c]));
        if (s.Nummer == vorher)
            wowDBGrid_ForeCastArtikel->setCurrentCell(r, 0);
    }
    if (wowDBGrid_ForeCastArtikel->currentRow() < 0 && !m_zeilen.isEmpty())
        wowDBGrid_ForeCastArtikel->setCurrentCell(0, 0);
    knoepfe(true);
}

const TForeCastStamm* TFForeCast_Stamm::aktuelle() const
{
    const int r = wowDBGrid_ForeCastArtikel->currentRow();
    return r >= 0 && r < m_zeilen.size() ? &m_zeilen[r] : nullptr;
}

void TFForeCast_Stamm::AdvGlowBtn_HinzufuegenClick()
{
    int nummer = -1;
    m_modul->_ForeCast_Stamm_IUD(0, nummer, QString(), QString(), QStringLiteral("A"));
    if (nummer < 0)
        return;
    _Aktualisieren();
    for (int r = 0; r < m_zeilen.size(); ++r)
        if (m_zeilen[r].Nummer == nummer)
            wowDBGrid_ForeCastArtikel->setCurrentCell(r, 0);
}

void TFForeCast_Stamm::AdvGlowBtn_BearbeitenClick()
{
    const TForeCastStamm* s = aktuelle();
    if (!s)
        return;
    int nummer = s->Nummer;
    // the list shows what was saved
    if (m_modul->_ForeCast_Stamm_IUD(1, nummer, s->Artikelbez, s->TeileNr, QStringLiteral("A")))
        _Aktualisieren();
}

void TFForeCast_Stamm::AdvGlowBtn_EntfernenClick()
{
    const TForeCastStamm* s = aktuelle();
    if (!s)
        return;
    int nummer = s->Nummer;
    m_modul->_ForeCast_Stamm_IUD(3, nummer, s->Artikelbez, s->TeileNr, QStringLiteral("A"));
    if (nummer >= 0)
        _Aktualisieren();
}
