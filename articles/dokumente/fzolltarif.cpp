#include "articles/dokumente/fzolltarif.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "articles/daten/dataartikel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

namespace {

QTableWidget* tabelle(QWidget* eltern, const char* name, const QStringList& titel)
{
    auto* t = benannt(new QTableWidget(0, int(titel.size()), eltern), name);
    t->setHorizontalHeaderLabels(titel);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

} // namespace

TFZolltarifnummernArtikelGruppen::TFZolltarifnummernArtikelGruppen(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FZolltarifnummernArtikelGruppen"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Einpflegen der Zolltarifnummern über Warengruppen"));
    resize(1000, 600);
    auto* haupt = new QVBoxLayout(this);
    auto* teiler = new QSplitter(this);
    tv_Warengruppen = benannt(new QTreeWidget(teiler), "tv_Warengruppen");
    tv_Warengruppen->setHeaderHidden(true);
    auto* mitte = new QWidget(teiler);
    auto* ml = new QVBoxLayout(mitte);
    lbl_Anzahl = benannt(new QLabel(mitte), "lbl_Anzahl");
    grd_Artikel = tabelle(mitte, "grd_Artikel",
                          {QStringLiteral("Artikelnr. *"), QStringLiteral("Artikelbez. *"), QStringLiteral("Gruppe"),
                           QStringLiteral("Zolltarifnummer")});
    grd_Artikel->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ml->addWidget(lbl_Anzahl);
    ml->addWidget(grd_Artikel, 1);
    grd_Zolltarif = tabelle(teiler, "grd_Zolltarif", {QStringLiteral("Zolltarifnummer"), QStringLiteral("Beschreibung")});
    grd_Zolltarif->setSelectionMode(QAbstractItemView::SingleSelection);
    haupt->addWidget(teiler, 1);
    auto* k = new QHBoxLayout;
    btn_Zuweisen = mv::vcl::button(this, QStringLiteral("btn_Zuweisen"), QStringLiteral("Zolltarifnummer zuweisen"));
    btn_Aufheben = mv::vcl::button(this, QStringLiteral("btn_Aufheben"), QStringLiteral("Zolltarifnummer aufheben"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    k->addWidget(btn_Zuweisen);
    k->addWidget(btn_Aufheben);
    k->addStretch(1);
    k->addWidget(btn_Schliessen);
    haupt->addLayout(k);
    connect(btn_Zuweisen, &QPushButton::clicked, this, &TFZolltarifnummernArtikelGruppen::Zuweisen);
    connect(btn_Aufheben, &QPushButton::clicked, this, &TFZolltarifnummernArtikelGruppen::Aufheben);
    connect(btn_Schliessen, &QPushButton::clicked, this, &QWidget::close);
    connect(tv_Warengruppen, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* i) {
        if (i)
            Gruppe_Waehlen(i->data(0, Qt::UserRole).toInt());
    });

    mv::db::Transaction t;
    try {
        if (_dataArtikel)
            _dataArtikel->_Warengruppen_Baum_Fuellen(tv_Warengruppen);
        datenzugriff::gebunden(&t);
        t.start();
        auto q = datenzugriff::abfrage(&t, QStringLiteral("select z.* from zolltarifnummern z order by z.zolltarifnummer"));
        for (q->open(); !q->eof(); q->next()) {
            const int r = grd_Zolltarif->rowCount();
            grd_Zolltarif->insertRow(r);
            auto* nr = new QTableWidgetItem(q->fieldByName(QStringLiteral("ZOLLTARIFNUMMER")).asString());
            nr->setData(Qt::UserRole, q->fieldByName(QStringLiteral("NUMMER")).asInteger());
            grd_Zolltarif->setItem(r, 0, nr);
            grd_Zolltarif->setItem(r, 1, new QTableWidgetItem(q->fieldByName(QStringLiteral("BESCHREIBUNG")).asString()));
        }
        q->close();
        t.commit();
        if (grd_Zolltarif->rowCount() > 0)
            grd_Zolltarif->selectRow(0);
    } catch (const std::exception&) {
        mv::vcl::messageDlg(QStringLiteral("Fehler beim Öffnen der Warengruppen!"), mv::vcl::MsgType::Error,
                            mv::vcl::mbAbort);
    }
}

void TFZolltarifnummernArtikelGruppen::Gruppe_Waehlen(int gruppe)
{
    m_gruppe = gruppe;
    grd_Artikel->clearSelection();
    grd_Artikel->setRowCount(0);
    mv::db::Transaction t;
    try {
        datenzugriff::gebunden(&t);
        t.start();
        auto q = datenzugriff::abfrage(
            &t,
            QStringLiteral("select A.nummer, substring(A.artikelbez from 1 for 250) as ARTIKELBEZ, A.artikelnr, "
                           "z.zolltarifnummer, G.gruppenname from Artikel A left outer join Artikelgruppen G on "
                           "(A.gruppennr = G.nummer) left outer join zolltarifnummern z on (z.nummer = a.zolltarifnummer) "
                           "where A.GruppenNr = :GRUPPE order by 2"),
            {{QStringLiteral("GRUPPE"), gruppe}});
        for (q->open(); !q->eof(); q->next()) {
            const int r = grd_Artikel->rowCount();
            grd_Artikel->insertRow(r);
            grd_Artikel->setItem(r, 0, new QTableWidgetItem(q->fieldByName(QStringLiteral("ARTIKELNR")).asString()));
            grd_Artikel->setItem(r, 1, new QTableWidgetItem(q->fieldByName(QStringLiteral("ARTIKELBEZ")).asString()));
            grd_Artikel->setItem(r, 2, new QTableWidgetItem(q->fieldByName(QStringLiteral("GRUPPENNAME")).asString()));
            grd_Artikel->setItem(r, 3, new QTableWidgetItem(q->fieldByName(QStringLiteral("ZOLLTARIFNUMMER")).asString()));
        }
        q->close();
        t.commit();
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(QStringLiteral("TFZolltarifnummernArtikelGruppen.Gruppe_Waehlen()"),
                                    QStringLiteral("Problem beim Ermitteln der Artikel"), datenzugriff::fehlerText(e), &e);
    }
    lbl_Anzahl->setText(QStringLiteral("Anzahl: %1").arg(grd_Artikel->rowCount()));
    grd_Artikel->clearSelection();
}

void TFZolltarifnummernArtikelGruppen::Alles_Markieren()
{
    grd_Artikel->selectAll();
}

void TFZolltarifnummernArtikelGruppen::Zuweisen()
{
    const int r = grd_Zolltarif->currentRow();
    if (r < 0)
        return;
    zuordnen(grd_Zolltarif->item(r, 0)->text(), grd_Zolltarif->item(r, 0)->data(Qt::UserRole).toInt());
}

void TFZolltarifnummernArtikelGruppen::Aufheben()
{
    zuordnen(QString(), 0);
}

void TFZolltarifnummernArtikelGruppen::zuordnen(const QString& text, int nummer)
{
    QList<int> zeilen;
    for (const QModelIndex& i : grd_Artikel->selectionModel()->selectedRows())
        zeilen << i.row();
    if (zeilen.isEmpty())
        return;
    std::sort(zeilen.begin(), zeilen.end());
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den ausgewählten Artikeln die Zolltarifnummer ") + text
                                + QStringLiteral(" zuweisen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    for (int z : zeilen) {
        const QString artikel = grd_Artikel->item(z, 0)->text();
        mv::db::Transaction t;
        try {
            datenzugriff::gebunden(&t);
            t.start();
            datenzugriff::ausfuehren(&t,
                                   QStringLiteral("update artikel a set a.zolltarifnummer = :ZOLLTARIFNUMMER where "
                                                  "a.artikelnr = :ARTIKELNR"),
                                   {{QStringLiteral("ZOLLTARIFNUMMER"), nummer}, {QStringLiteral("ARTIKELNR"), artikel}});
            t.commit();
        } catch (const std::exception& e) {
            if (t.active())
                t.rollback();
            mv::vcl::messageDlg(QStringLiteral("Es ist ein Fehler bei der Zuweisung der Zolltarifnummer ") + text
                                    + QStringLiteral(" an den Artikel ") + artikel + QStringLiteral(" aufgetreten.")
                                    + QStringLiteral("\r\n\r\n") + datenzugriff::fehlerText(e),
                                mv::vcl::MsgType::Error, mv::vcl::mbOK);
        }
    }
    Gruppe_Waehlen(m_gruppe);
}

TFFremdSprachTextUebernahme::TFFremdSprachTextUebernahme(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FFremdSprachTextUebernahme"));
    const QString kopf = QStringLiteral("Zum Übernehmen des fremdsprachigen Textes klicken Sie auf den Schalter "
                                        "\"Übernehmen\".");
    setCaption(kopf);
    resize(600, 400);
    auto* l = new QVBoxLayout(this);
    auto* titel = new QLabel(kopf, this);
    titel->setWordWrap(true);
    l->addWidget(titel);
    re_Text = benannt(new QTextEdit(this), "re_Text");
    re_Text->setReadOnly(true);
    l->addWidget(re_Text, 1);
    auto* k = new QHBoxLayout;
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    k->addStretch(1);
    k->addWidget(btn_Uebernehmen);
    k->addWidget(btn_Abbrechen);
    l->addLayout(k);
    setModalResultButton(btn_Uebernehmen, mv::vcl::mrOk);
    setModalResultButton(btn_Abbrechen, mv::vcl::mrCancel);
    setDefaultButton(btn_Uebernehmen);
    setCancelButton(btn_Abbrechen);
}

void TFFremdSprachTextUebernahme::_Text_Anfuegen(const QString& text)
{
    re_Text->append(text);
}
