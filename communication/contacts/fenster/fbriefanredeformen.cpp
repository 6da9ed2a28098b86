#include "communication/contacts/fenster/fbriefanredeformen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "communication/contacts/daten/briefanreden.h"
#include "components/infopanel/infopanel.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"

namespace {
// the row's number and its number in the database (0: not stored yet)
constexpr int kNummer = Qt::UserRole;
constexpr int kAlteNummer = Qt::UserRole + 1;
constexpr int kGeaendert = Qt::UserRole + 2;
} // namespace

TFBriefanredeFormen::TFBriefanredeFormen(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFBriefanredeFormen"));
    setCaption(QStringLiteral("Briefanredeformen"));
    ta_Anrede = datenzugriff::neueTransaktion(this, QStringLiteral("ta_Anrede"));
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(QStringLiteral("Briefanredeformen"));
    ip_Kopf->SetCaption(QStringLiteral(
        "Briefanredeformen sind Anredetexte für Kunden- oder Lieferantenansprechpartner in Ausdrucken von zum Beispiel "
        "Angebot, Auftrag oder Bestellung. Diese Liste stellt eine Grundauswahl an Briefanredeformen bereit, welche in "
        "den einzelnen Modulen im Feld \"Briefanrede\" überschrieben werden können. Das Feld \"Sortierung\" gibt an, in "
        "welcher Reihenfolge die Anredetexte in der jeweiligen Auswahlliste erscheinen."));
    haupt->addWidget(ip_Kopf);
    grd_Anredeformen = new QTableWidget(0, 2, this);
    grd_Anredeformen->setObjectName(QStringLiteral("grd_Anredeformen"));
    grd_Anredeformen->setHorizontalHeaderLabels({QStringLiteral("Anrede"), QStringLiteral("Sortierung")});
    grd_Anredeformen->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    haupt->addWidget(grd_Anredeformen, 1);
    auto* fuss = new QHBoxLayout();
    btn_Neu = mv::vcl::button(this, QStringLiteral("btn_Neu"), QStringLiteral("Neu"));
    btn_Loeschen = mv::vcl::button(this, QStringLiteral("btn_Loeschen"), QStringLiteral("Löschen"));
    btn_Aktualisieren = mv::vcl::button(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Speichern = mv::vcl::button(this, QStringLiteral("btn_Speichern"), QStringLiteral("Speichern"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    for (QPushButton* b : {btn_Neu, btn_Loeschen, btn_Aktualisieren, btn_Speichern})
        fuss->addWidget(b);
    fuss->addStretch(1);
    fuss->addWidget(btn_Schliessen);
    haupt->addLayout(fuss);
    connect(btn_Neu, &QPushButton::clicked, this, [this] { _Neue_AnredeForm(); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { _AnredeForm_Loeschen(); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { _AnredeFormen_Ermitteln(); });
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { _AnredeForm_Speichern(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(grd_Anredeformen, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (!m_laden)
            grd_Anredeformen->item(i->row(), 0)->setData(kGeaendert, true);
    });
}

void TFBriefanredeFormen::doShow()
{
    TFQuorForm_MV::doShow();
    _AnredeFormen_Ermitteln();
}

void TFBriefanredeFormen::_AnredeFormen_Ermitteln()
{
    const TErgebnis<QList<TAnredeForm>> r = _AnredeFormen_Lesen(ta_Anrede);
    m_laden = true;
    grd_Anredeformen->setRowCount(0);
    if (r) {
        for (const TAnredeForm& f : *r) {
            const int z = grd_Anredeformen->rowCount();
            grd_Anredeformen->insertRow(z);
            auto* anrede = new QTableWidgetItem(f.Anrede);
            anrede->setData(kNummer, f.Nummer);
            anrede->setData(kAlteNummer, f.Nummer);
            grd_Anredeformen->setItem(z, 0, anrede);
            grd_Anredeformen->setItem(z, 1, new QTableWidgetItem(QString::number(f.Sortierung)));
        }
    }
    m_laden = false;
    _Ergebnis_Zeigen(r, QStringLiteral("TFBriefanredeFormen._AnredeFormen_Ermitteln()"));
}

void TFBriefanredeFormen::_Neue_AnredeForm()
{
    const TErgebnis<int> nr = _AnredeForm_Nummer(ta_Anrede);
    if (!_Ergebnis_Zeigen(nr, QStringLiteral("TFBriefanredeFormen._Neue_AnredeForm()")))
        return;
    m_laden = true;
    const int z = grd_Anredeformen->rowCount();
    grd_Anredeformen->insertRow(z);
    auto* anrede = new QTableWidgetItem(QString());
    anrede->setData(kNummer, *nr);
    anrede->setData(kAlteNummer, 0);
    anrede->setData(kGeaendert, true);
    grd_Anredeformen->setItem(z, 0, anrede);
    grd_Anredeformen->setItem(z, 1, new QTableWidgetItem(QString()));
    m_laden = false;
    grd_Anredeformen->setCurrentCell(z, 0);
}

void TFBriefanredeFormen::_AnredeForm_Loeschen()
{
    const int z = grd_Anredeformen->currentRow();
    if (grd_Anredeformen->rowCount() == 0 || z < 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie diese Anredeform wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrNo)
        return;
    const int alt = grd_Anredeformen->item(z, 0)->data(kAlteNummer).toInt();
    if (alt > 0 && !_Ergebnis_Zeigen(::_AnredeForm_Loeschen(ta_Anrede, alt),
                                     QStringLiteral("TFBriefanredeFormen._AnredeForm_Loeschen()")))
        return;
    grd_Anredeformen->removeRow(z);
}

bool TFBriefanredeFormen::Geaendert() const
{
    for (int z = 0; z < grd_Anredeformen->rowCount(); ++z)
        if (grd_Anredeformen->item(z, 0)->data(kGeaendert).toBool())
            return true;
    return false;
}

bool TFBriefanredeFormen::_AnredeForm_Speichern()
{
    for (int z = 0; z < grd_Anredeformen->rowCount(); ++z) {
        QTableWidgetItem* anrede = grd_Anredeformen->item(z, 0);
        if (!anrede->data(kGeaendert).toBool())
            continue;
        const TAnredeForm f{anrede->data(kNummer).toInt(), anrede->text().trimmed(),
                            grd_Anredeformen->item(z, 1)->text().trimmed().toInt()};
        if (!_Ergebnis_Zeigen(::_AnredeForm_Speichern(ta_Anrede, f, anrede->data(kAlteNummer).toInt()),
                              QStringLiteral("TFBriefanredeFormen._AnredeForm_Speichern()")))
            return false;
        anrede->setData(kAlteNummer, f.Nummer);
        anrede->setData(kGeaendert, false);
    }
    return true;
}

bool TFBriefanredeFormen::closeQuery()
{
    if (!Geaendert())
        return TFQuorForm_MV::closeQuery();
    const int antwort = mv::vcl::messageDlg(QStringLiteral("Nicht gespeicherte Änderungen.\r\n\r\nMöchten Sie die "
                                                           "Änderungen speichern?"),
                                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo);
    if (antwort == mv::vcl::mrYes && !_AnredeForm_Speichern())
        return false;
    return TFQuorForm_MV::closeQuery();
}

void TFBriefanredeFormen::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_Insert && args.modifiers == Qt::NoModifier) {
        args.handled = true;
        _Neue_AnredeForm();
        return;
    }
    TFQuorForm_MV::keyDown(args);
}
