#include "articles/uebersicht/fvkartliste.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "articles/daten/dataartikel.h"
#include "articles/daten/warengruppenliste.h"
#include "articles/uebersicht/uebersichtregeln.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

namespace {
enum Spalte { spAuswahl, spNummer, spBezeichnung, spTyp, spFertig };
}

TFVkArtListe::TFVkArtListe(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FVkArtListe"));
    setCaption(QStringLiteral("Übersicht über Artikel der Vorkalkulation"));
    resize(900, 600);
    VkArtikelliste_Erzeugt = true;
    auto* haupt = new QVBoxLayout(this);
    auto* f = new QGridLayout;
    LCKunde = benannt(new QComboBox(this), "LCKunde");
    edt_ArtikelNr = benannt(new QLineEdit(this), "edt_ArtikelNr");
    edt_Bezeichnung = benannt(new QLineEdit(this), "edt_Bezeichnung");
    cb_Gruppe = benannt(new QComboBox(this), "cb_Gruppe");
    f->addWidget(new QLabel(QStringLiteral("Kunde"), this), 0, 0);
    f->addWidget(LCKunde, 0, 1);
    f->addWidget(new QLabel(QStringLiteral("Artikelnummer"), this), 0, 2);
    f->addWidget(edt_ArtikelNr, 0, 3);
    f->addWidget(new QLabel(QStringLiteral("Bezeichnung"), this), 1, 2);
    f->addWidget(edt_Bezeichnung, 1, 3);
    f->addWidget(new QLabel(QStringLiteral("Warengruppe"), this), 1, 0);
    f->addWidget(cb_Gruppe, 1, 1);
    auto* typen = new QHBoxLayout;
    rb_Alle = benannt(new QRadioButton(QStringLiteral("Alle"), this), "rb_Alle");
    rb_Baugruppe = benannt(new QRadioButton(QStringLiteral("Baugruppe"), this), "rb_Baugruppe");
    rb_Einzelteil = benannt(new QRadioButton(QStringLiteral("Einzelteil"), this), "rb_Einzelteil");
    rb_Kaufteil = benannt(new QRadioButton(QStringLiteral("Kaufteil"), this), "rb_Kaufteil");
    rb_Alle->setChecked(true);
    for (QRadioButton* r : {rb_Alle, rb_Baugruppe, rb_Einzelteil, rb_Kaufteil}) {
        typen->addWidget(r);
        connect(r, &QRadioButton::clicked, this, &TFVkArtListe::_Aktualisieren);
    }
    f->addLayout(typen, 2, 0, 1, 4);
    haupt->addLayout(f);
    auto* k = new QHBoxLayout;
    btn_Aktualisieren = mv::vcl::button(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Aktualisieren->setShortcut(QKeySequence(Qt::Key_F5));
    BtLoeschen = mv::vcl::button(this, QStringLiteral("BtLoeschen"), QStringLiteral("Filtereinstellungen zurücksetzen"));
    k->addWidget(btn_Aktualisieren);
    k->addWidget(BtLoeschen);
    k->addStretch(1);
    haupt->addLayout(k);
    brArtikel = benannt(new QTableWidget(0, 5, this), "brArtikel");
    brArtikel->setHorizontalHeaderLabels({QStringLiteral("Auswahl"), QStringLiteral("Artikelnummer"),
                                          QStringLiteral("Artikelbezeichnung"), QStringLiteral("Artikeltyp"),
                                          QStringLiteral("Kalkulation ist fertig")});
    brArtikel->setSelectionBehavior(QAbstractItemView::SelectRows);
    brArtikel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    brArtikel->horizontalHeader()->setStretchLastSection(true);
    haupt->addWidget(brArtikel, 1);
    haupt->addWidget(new QLabel(QStringLiteral("Kalkulationen mit dieser Farbkennzeichnung sind Pauschalkalkulationen"), this));
    auto* unten = new QHBoxLayout;
    AdvGlowBtn_Uebernehmen = mv::vcl::button(this, QStringLiteral("AdvGlowBtn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    unten->addStretch(1);
    unten->addWidget(AdvGlowBtn_Uebernehmen);
    unten->addWidget(btn_Abbrechen);
    haupt->addLayout(unten);

    connect(btn_Aktualisieren, &QPushButton::clicked, this, &TFVkArtListe::_Aktualisieren);
    connect(BtLoeschen, &QPushButton::clicked, this, &TFVkArtListe::Filter_Zuruecksetzen);
    connect(AdvGlowBtn_Uebernehmen, &QPushButton::clicked, this, &TFVkArtListe::Uebernehmen);
    connect(btn_Abbrechen, &QPushButton::clicked, this, &TFVkArtListe::Abbrechen);
    connect(brArtikel, &QTableWidget::cellDoubleClicked, this, [this] { Uebernehmen(); });
    connect(edt_ArtikelNr, &QLineEdit::returnPressed, this, &TFVkArtListe::_Aktualisieren);
    connect(edt_Bezeichnung, &QLineEdit::returnPressed, this, &TFVkArtListe::_Aktualisieren);
    connect(edt_ArtikelNr, &QLineEdit::textEdited, edt_Bezeichnung, &QLineEdit::clear);
    connect(edt_Bezeichnung, &QLineEdit::textEdited, edt_ArtikelNr, &QLineEdit::clear);
    connect(cb_Gruppe, &QComboBox::activated, this, &TFVkArtListe::_Aktualisieren);
    connect(brArtikel, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (m_laedt || i->column() != spAuswahl)
            return;
        m_markiert.removeAll(i->row());
        if (i->checkState() == Qt::Checked)
            m_markiert << i->row();
    });

    LCKunde->addItem(QString(), QString());
    cb_Gruppe->addItem(QString(), -1);
    mv::db::Transaction t;
    try {
        datenzugriff::gebunden(&t);
        t.start();
        auto k = datenzugriff::abfrage(&t, QStringLiteral("select k.suchname, k.kundennr from kunden k order by k.suchname"));
        for (k->open(); !k->eof(); k->next())
            LCKunde->addItem(k->field(0).asString(), k->field(1).asString());
        k->close();
        _Warengruppen_Liste_Fuellen(&t, cb_Gruppe);
        t.commit();
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(QStringLiteral("TFVkArtListe.FormCreate()"),
                                    QStringLiteral("Problem beim Öffnen der Kunden."), datenzugriff::fehlerText(e), &e);
    }
}

TFVkArtListe::~TFVkArtListe()
{
    VkArtikelliste_Erzeugt = false;
}

void TFVkArtListe::_Kunde_Waehlen(const QString& kundenNr, bool suchen)
{
    for (int i = 0; i < LCKunde->count(); ++i)
        if (LCKunde->itemData(i).toString().compare(kundenNr.trimmed(), Qt::CaseInsensitive) == 0) {
            LCKunde->setCurrentIndex(i);
            m_zuruecksetzen = false;
            if (suchen)
                _Aktualisieren();
            return;
        }
}

void TFVkArtListe::doShow()
{
    TFQuorForm_MV::doShow();
    edt_ArtikelNr->clear();
    if (m_zuruecksetzen)
        Filter_Zuruecksetzen();
    brArtikel->setFocus();
}

void TFVkArtListe::Filter_Zuruecksetzen()
{
    LCKunde->setCurrentIndex(0);
    rb_Alle->setChecked(true);
    cb_Gruppe->setCurrentIndex(0);
    _Aktualisieren();
    edt_ArtikelNr->clear();
    edt_ArtikelNr->setFocus();
}

void TFVkArtListe::_Aktualisieren()
{
    TVkArtikelFilter f;
    f.KundenNr = LCKunde->currentData().toString();
    f.ArtikelNr = edt_ArtikelNr->text();
    f.Bezeichnung = edt_Bezeichnung->text();
    f.Typ = rb_Baugruppe->isChecked() ? QStringLiteral("B")
            : rb_Einzelteil->isChecked() ? QStringLiteral("E")
            : rb_Kaufteil->isChecked()   ? QStringLiteral("K")
                                         : QString();
    const int gruppe = cb_Gruppe->currentData().toInt();
    if (gruppe >= 0) {
        QString liste;
        if (_dataArtikel)
            _dataArtikel->_Warengruppe_Mit_Untergruppen(gruppe, liste);
        f.Gruppenliste = liste.isEmpty() ? QString::number(gruppe) : liste;
    }
    m_laedt = true;
    brArtikel->setRowCount(0);
    m_markiert.clear();
    QString sql;
    QVariantMap werte;
    mv::db::Transaction t;
    try {
        if (uebersichtregeln::vkArtikelSql(f, sql, werte)) {
            datenzugriff::gebunden(&t);
            t.start();
            auto q = datenzugriff::abfrage(&t, sql, werte);
            for (q->open(); !q->eof(); q->next()) {
                const int r = brArtikel->rowCount();
                brArtikel->insertRow(r);
                auto* haken = new QTableWidgetItem;
                haken->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                haken->setCheckState(Qt::Unchecked);
                brArtikel->setItem(r, spAuswahl, haken);
                auto* nr = new QTableWidgetItem(q->fieldByName(QStringLiteral("ARTIKELNR")).asString());
                nr->setData(Qt::UserRole, q->fieldByName(QStringLiteral("NUMMER")).asInteger());
                nr->setData(Qt::UserRole + 1, q->fieldByName(QStringLiteral("MEHNR")).asString());
                nr->setData(Qt::UserRole + 2, q->fieldByName(QStringLiteral("TYP")).asString());
                brArtikel->setItem(r, spNummer, nr);
                brArtikel->setItem(r, spBezeichnung,
                                   new QTableWidgetItem(q->fieldByName(QStringLiteral("ARTIKELBEZ")).asString()));
                brArtikel->setItem(r, spTyp, new QTableWidgetItem(q->fieldByName(QStringLiteral("ARTIKEL_TYP")).asString()));
                brArtikel->setItem(r, spFertig,
                                   new QTableWidgetItem(q->fieldByName(QStringLiteral("KALKULATIONFERTIG")).asString()));
                if (q->fieldByName(QStringLiteral("KALKART")).asInteger() > 0)
                    for (int c = 0; c < brArtikel->columnCount(); ++c) {
                        brArtikel->item(r, c)->setBackground(Qt::yellow);
                        brArtikel->item(r, c)->setForeground(Qt::black);
                    }
            }
            q->close();
            t.commit();
        }
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(QStringLiteral("TFVkArtListe._Aktualisieren()"),
                                    QStringLiteral("Fehler beim Ausführen der Abfrage (VK-Artikel ermitteln).\r\n")
                                        + datenzugriff::fehlerText(e),
                                    QString(), &e);
    }
    if (brArtikel->rowCount() > 0)
        brArtikel->setCurrentCell(0, spNummer);
    m_laedt = false;
    brArtikel->setFocus();
}

void TFVkArtListe::Markieren(int zeile, bool an)
{
    if (zeile >= 0 && zeile < brArtikel->rowCount())
        brArtikel->item(zeile, spAuswahl)->setCheckState(an ? Qt::Checked : Qt::Unchecked);
}

void TFVkArtListe::Uebernehmen()
{
    if (brArtikel->rowCount() == 1 && m_markiert.isEmpty())
        Markieren(0, true);
    if (m_markiert.isEmpty()) {
        mv::vcl::messageDlg(uebersichtregeln::Bitte_Auswaehlen, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    QStringList nummern;
    for (int r : m_markiert)
        nummern << brArtikel->item(r, spNummer)->text();
    m_ergebnis = uebersichtregeln::auswahlInListe(nummern);
    const int letzte = m_markiert.last();
    QTableWidgetItem* nr = brArtikel->item(letzte, spNummer);
    Auswahl_Nummer = nr->text();
    Auswahl_Name = brArtikel->item(letzte, spBezeichnung)->text();
    Auswahl_Zusatz = nr->data(Qt::UserRole + 1).toString();
    _dataGlobal->Uebergabe_Text_1 = nr->data(Qt::UserRole + 2).toString();
    _dataGlobal->Uebergabe_Text_2 = Auswahl_Name;
    _dataGlobal->Uebergabe_Zahl_1 = nr->data(Qt::UserRole).toInt();
    _dataGlobal->Uebergabe_Text_3 = uebersichtregeln::auswahlAlsText(m_ergebnis);
    setModalResult(mv::vcl::mrOk);
}

void TFVkArtListe::Abbrechen()
{
    Auswahl_Nummer.clear();
    Auswahl_Name.clear();
    setModalResult(mv::vcl::mrCancel);
}

void TFVkArtListe::doClose(mv::vcl::CloseAction& action)
{
    m_zuruecksetzen = true;
    TFQuorForm_MV::doClose(action);
}
