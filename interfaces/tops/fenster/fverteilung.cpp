#include "interfaces/tops/fenster/fverteilung.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"

namespace {

enum Spalte { spAuftrag, spPos, spTeil, spBez, spGeliefert, spMenge, spMengeUen, spUebernehmen, spAnzahl };

QTableWidgetItem* fest(const QString& text)
{
    auto* i = new QTableWidgetItem(text);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

QTableWidgetItem* haken(bool an, bool aenderbar)
{
    auto* i = new QTableWidgetItem;
    i->setFlags((aenderbar ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled : Qt::ItemIsEnabled) | Qt::ItemIsSelectable);
    i->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    return i;
}

QString zahl(double w)
{
    return QLocale(QLocale::German).toString(w, 'f', 2);
}

} // namespace

TFTopsAuftrag_Verteilung::TFTopsAuftrag_Verteilung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FTopsAuftrag_Verteilung"));
    setCaption(QStringLiteral("Verteilung auf Aufträge"));
    resize(900, 600);
    auto* l = new QVBoxLayout(this);
    auto* kopf = new QLabel(
        QStringLiteral("Hier werden alle Teilemengen summiert pro Teil angezeigt, welche einem Auftrag zugeordnet werden "
                       "können. Sie entscheiden für jedes Teil, welche Menge tatsächlich auf den angegebenen Auftrag verteilt "
                       "werden soll. Im unteren Fensterbereich werden nicht verarbeitete Teile angezeigt, sofern solche "
                       "ermittelt wurden. Bitte beachten Sie die zusätzlichen Hinweise."),
        this);
    kopf->setWordWrap(true);
    l->addWidget(kopf);
    l->addWidget(new QLabel(QStringLiteral("- Abgewählte Positionen (Haken in Feld \"Übernehmen\" nicht gesetzt) werden "
                                           "nicht übernommen."),
                            this));
    lbl_Anzahl = fensterbau::benannt(new QLabel(this), "lbl_Anzahl");
    l->addWidget(lbl_Anzahl);
    grd_Verteilung = fensterbau::benannt(new QTableWidget(0, spAnzahl, this), "grd_Verteilung");
    grd_Verteilung->setHorizontalHeaderLabels({QStringLiteral("Auftrag"), QStringLiteral("Pos."), QStringLiteral("Teilenummer"),
                                               QStringLiteral("Bezeichnung"), QStringLiteral("Geliefert"),
                                               QStringLiteral("Menge aus\nLST-File"), QStringLiteral("zu fertigende\nMenge"),
                                               QStringLiteral("Übernehmen")});
    grd_Verteilung->horizontalHeader()->setSectionResizeMode(spBez, QHeaderView::Stretch);
    l->addWidget(grd_Verteilung, 3);

    pnl_NichtVerteilt = fensterbau::benannt(new QWidget(this), "pnl_NichtVerteilt");
    auto* nv = new QVBoxLayout(pnl_NichtVerteilt);
    nv->setContentsMargins(0, 0, 0, 0);
    lbl_AnzahlNV = fensterbau::benannt(new QLabel(pnl_NichtVerteilt), "lbl_AnzahlNV");
    nv->addWidget(lbl_AnzahlNV);
    grd_NichtVerteilt = fensterbau::benannt(new QTableWidget(0, 3, pnl_NichtVerteilt), "grd_NichtVerteilt");
    grd_NichtVerteilt->setHorizontalHeaderLabels(
        {QStringLiteral("Teilenummer"), QStringLiteral("Bezeichnung"), QStringLiteral("Menge")});
    grd_NichtVerteilt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_NichtVerteilt->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    nv->addWidget(grd_NichtVerteilt);
    auto* ursachen = new QLabel(QStringLiteral("Mögliche Ursachen:\n1. Es konnte kein offener Auftrag zur Teilenummer gefunden "
                                               "werden.\n2. Teilenummer konnte nicht gefunden bzw. nicht aufgelöst werden."),
                                pnl_NichtVerteilt);
    nv->addWidget(ursachen);
    l->addWidget(pnl_NichtVerteilt, 1);

    auto* knoepfe = new QHBoxLayout;
    btn_AllesAuswaehlen = fensterbau::knopfInZeile(this, knoepfe, "btn_AllesAuswaehlen", QStringLiteral("Alles auswählen"));
    btn_AuswahlAufheben = fensterbau::knopfInZeile(this, knoepfe, "btn_AuswahlAufheben", QStringLiteral("Auswahl aufheben"));
    knoepfe->addStretch(1);
    btn_Uebernehmen = fensterbau::knopfInZeile(this, knoepfe, "btn_Uebernehmen", QStringLiteral("Übernehmen"));
    btn_Schliessen = fensterbau::knopfInZeile(this, knoepfe, "btn_Schliessen", QStringLiteral("Schließen"));
    l->addLayout(knoepfe);
    connect(btn_AllesAuswaehlen, &QPushButton::clicked, this, [this] { Alle_Waehlen(true); });
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] { Alle_Waehlen(false); });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] {
        m_zeilen = Zeilen();
        setModalResult(mv::vcl::mrOk);
    });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

void TFTopsAuftrag_Verteilung::Setzen(const QList<tops::TVerteilZeile>& Zeilen,
                                      const QList<tops::TNichtVerteilt>& NichtVerteilt)
{
    m_zeilen = Zeilen;
    grd_Verteilung->setRowCount(int(Zeilen.size()));
    for (int r = 0; r < Zeilen.size(); ++r) {
        const tops::TVerteilZeile& z = Zeilen[r];
        grd_Verteilung->setItem(r, spAuftrag, fest(QString::number(z.AuftragNr)));
        grd_Verteilung->setItem(r, spPos, fest(QString::number(z.AufPos)));
        grd_Verteilung->setItem(r, spTeil, fest(z.TeileNr));
        grd_Verteilung->setItem(r, spBez, fest(z.TeileBez));
        grd_Verteilung->setItem(r, spGeliefert, haken(z.Geliefert, false));
        grd_Verteilung->setItem(r, spMenge, fest(zahl(z.Menge)));
        grd_Verteilung->setItem(r, spMengeUen, new QTableWidgetItem(zahl(z.MengeUen)));
        grd_Verteilung->setItem(r, spUebernehmen, haken(z.Uebernehmen, true));
    }
    lbl_Anzahl->setText(QStringLiteral("Anzahl Datensätze: %1").arg(Zeilen.size()));
    grd_NichtVerteilt->setRowCount(int(NichtVerteilt.size()));
    for (int r = 0; r < NichtVerteilt.size(); ++r) {
        grd_NichtVerteilt->setItem(r, 0, fest(NichtVerteilt[r].TeileNr));
        grd_NichtVerteilt->setItem(r, 1, fest(NichtVerteilt[r].TeileBez));
        grd_NichtVerteilt->setItem(r, 2, fest(zahl(NichtVerteilt[r].Menge)));
    }
    lbl_AnzahlNV->setText(QStringLiteral("Anzahl Datensätze: %1").arg(NichtVerteilt.size()));
    pnl_NichtVerteilt->setVisible(!NichtVerteilt.isEmpty());
}

QList<tops::TVerteilZeile> TFTopsAuftrag_Verteilung::Zeilen() const
{
    QList<tops::TVerteilZeile> l = m_zeilen;
    for (int r = 0; r < l.size() && r < grd_Verteilung->rowCount(); ++r) {
        bool ok = false;
        const double menge = QLocale(QLocale::German).toDouble(grd_Verteilung->item(r, spMengeUen)->text(), &ok);
        l[r].MengeUen = ok ? menge : 0; // an empty or unreadable quantity takes nothing over
        l[r].Uebernehmen = grd_Verteilung->item(r, spUebernehmen)->checkState() == Qt::Checked;
    }
    return l;
}

void TFTopsAuftrag_Verteilung::Alle_Waehlen(bool An)
{
    for (int r = 0; r < grd_Verteilung->rowCount(); ++r)
        grd_Verteilung->item(r, spUebernehmen)->setCheckState(An ? Qt::Checked : Qt::Unchecked);
}
