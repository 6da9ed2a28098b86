#include "communication/newsletter/fenster/femailkonfigvorlagen.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/services/dateihilfen.h"
#include "core/services/rtfhilfen.h"
#include "platform/richtext/rtf.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"

namespace {
constexpr int kNummer = Qt::UserRole;
constexpr int kGeaendert = Qt::UserRole + 1;
} // namespace

TFEMailKonfigVorlagen::TFEMailKonfigVorlagen(QWidget* owner, TVorlagenArt Art, const QString& Klasse,
                                             const QString& Titel, const QString& Text, const QString& Spalte)
    : TFQuorForm_MV(owner), m_art(Art)
{
    setObjectName(Klasse);
    ta_Vorlagen = datenzugriff::neueTransaktion(this, QStringLiteral("ta_Vorlagen"));
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(Titel);
    ip_Kopf->SetCaption(Text);
    setCaption(Titel);
    haupt->addWidget(ip_Kopf);
    grd_Vorlagen = new QTableWidget(0, 1, this);
    grd_Vorlagen->setObjectName(QStringLiteral("grd_Vorlagen"));
    grd_Vorlagen->setHorizontalHeaderLabels({Spalte});
    grd_Vorlagen->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    haupt->addWidget(grd_Vorlagen, 1);
    auto* fuss = new QHBoxLayout();
    btn_Neu = mv::vcl::button(this, QStringLiteral("btn_Neu"), QStringLiteral("Neu"));
    btn_Speichern = mv::vcl::button(this, QStringLiteral("btn_Speichern"), QStringLiteral("Speichern"));
    btn_Loeschen = mv::vcl::button(this, QStringLiteral("btn_Loeschen"), QStringLiteral("Löschen"));
    btn_Aktualisieren = mv::vcl::button(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    for (QPushButton* b : {btn_Neu, btn_Speichern, btn_Loeschen, btn_Aktualisieren})
        fuss->addWidget(b);
    fuss->addStretch(1);
    fuss->addWidget(btn_Schliessen);
    haupt->addLayout(fuss);
    connect(btn_Neu, &QPushButton::clicked, this, [this] { btn_NeuClick(); });
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { btn_SpeichernClick(); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { btn_LoeschenClick(); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { btn_AktualisierenClick(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(grd_Vorlagen, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (!m_laden)
            i->setData(kGeaendert, true);
    });
}

void TFEMailKonfigVorlagen::doShow()
{
    TFQuorForm_MV::doShow();
    _Vorlagen_Ermitteln();
}

void TFEMailKonfigVorlagen::_Vorlagen_Ermitteln()
{
    const TErgebnis<QList<TVorlage>> r = _Vorlagen_Lesen(ta_Vorlagen, m_art);
    m_laden = true;
    grd_Vorlagen->setRowCount(0);
    if (r) {
        for (const TVorlage& v : *r) {
            const int z = grd_Vorlagen->rowCount();
            grd_Vorlagen->insertRow(z);
            auto* i = new QTableWidgetItem(anzeige(v.Wert));
            i->setData(kNummer, v.Nummer);
            grd_Vorlagen->setItem(z, 0, i);
        }
    }
    m_laden = false;
    _Ergebnis_Zeigen(r, objectName() + QStringLiteral("._Vorlagen_Ermitteln()"));
}

int TFEMailKonfigVorlagen::Aktuelle_Nummer() const
{
    const QTableWidgetItem* i = grd_Vorlagen->currentItem();
    return i ? i->data(kNummer).toInt() : 0;
}

QString TFEMailKonfigVorlagen::gespeichert(int Zeile) const
{
    return grd_Vorlagen->item(Zeile, 0)->text();
}

void TFEMailKonfigVorlagen::btn_NeuClick()
{
    QString wert;
    if (!neuerWert(wert))
        return;
    const TErgebnis<int> r = _Vorlage_Neu(ta_Vorlagen, m_art, wert);
    if (!_Ergebnis_Zeigen(r, objectName() + QStringLiteral(".btn_NeuClick()")))
        return;
    _Vorlagen_Ermitteln();
    for (int z = 0; z < grd_Vorlagen->rowCount(); ++z)
        if (grd_Vorlagen->item(z, 0)->data(kNummer).toInt() == *r)
            grd_Vorlagen->setCurrentCell(z, 0);
}

void TFEMailKonfigVorlagen::btn_SpeichernClick()
{
    for (int z = 0; z < grd_Vorlagen->rowCount(); ++z) {
        QTableWidgetItem* i = grd_Vorlagen->item(z, 0);
        if (!i->data(kGeaendert).toBool())
            continue;
        if (!_Ergebnis_Zeigen(_Vorlage_Speichern(ta_Vorlagen, m_art, {i->data(kNummer).toInt(), gespeichert(z)}),
                              objectName() + QStringLiteral(".btn_SpeichernClick()")))
            return;
        i->setData(kGeaendert, false);
    }
}

void TFEMailKonfigVorlagen::btn_LoeschenClick()
{
    const int nr = Aktuelle_Nummer();
    if (nr <= 0)
        return;
    if (_Ergebnis_Zeigen(_Vorlage_Loeschen(ta_Vorlagen, m_art, nr), objectName() + QStringLiteral(".btn_LoeschenClick()")))
        grd_Vorlagen->removeRow(grd_Vorlagen->currentRow());
}

void TFEMailKonfigVorlagen::btn_AktualisierenClick()
{
    btn_SpeichernClick();
    _Vorlagen_Ermitteln();
}

bool TFEMailKonfigVorlagen::closeQuery()
{
    btn_SpeichernClick();
    return TFQuorForm_MV::closeQuery();
}

// --- template texts ----------------------------------------------------------------------------

TFEMailKonfigVorlagetexte::TFEMailKonfigVorlagetexte(QWidget* owner)
    : TFEMailKonfigVorlagen(owner, TVorlagenArt::Texte, QStringLiteral("TFEMailKonfigVorlagetexte"),
                            QStringLiteral("E-Mail: Vorlagenkonfiguration (Vorlagetexte)"),
                            QStringLiteral("E-Mail-Texte werden im E-Mail-Assistenten verwendet. Häufig wieder benötigte "
                                           "E-Mail-Texte können Sie hier als sogenannte Vorlagen einpflegen."),
                            QStringLiteral("Vorlagetext"))
{
}

bool TFEMailKonfigVorlagetexte::neuerWert(QString& Wert)
{
    QTextDocument d;
    d.setPlainText(QStringLiteral("Neuer Vorlagetext"));
    Wert = mv::richtext::toRtf(&d);
    return true;
}

QString TFEMailKonfigVorlagetexte::anzeige(const QString& Wert) const
{
    return _RTF_Klartext(Wert);
}

QString TFEMailKonfigVorlagetexte::gespeichert(int Zeile) const
{
    QTextDocument d;
    d.setPlainText(grd_Vorlagen->item(Zeile, 0)->text());
    return mv::richtext::toRtf(&d);
}

// --- template folders ---------------------------------------------------------------------------

TFEMailKonfigVorlageordner::TFEMailKonfigVorlageordner(QWidget* owner)
    : TFEMailKonfigVorlagen(owner, TVorlagenArt::Ordner, QStringLiteral("TFEMailKonfigVorlageordner"),
                            QStringLiteral("E-Mail: Vorlagenkonfiguration (Vorlageordner)"),
                            QStringLiteral("Vorlageordner sind Verzeichnisse / Ordner, in denen Vorlagedokumente "
                                           "hinterlegt sind und im E-Mail-Assistenten als Anlage Ihrer E-Mails / "
                                           "Newsletter zugeordnet werden können. Hinterlegen Sie hier Ihre "
                                           "Verzeichnispfade zu den Vorlagedokumenten."),
                            QStringLiteral("Pfad Vorlagedokumente (Ordner)")),
      Startordner(QCoreApplication::applicationDirPath())
{
}

bool TFEMailKonfigVorlageordner::neuerWert(QString& Wert)
{
    QString ordner = Startordner;
    if (!_Verzeichnis_Auswaehlen(QStringLiteral("Auswahl Vorlageordner"), QString(), ordner, false, false, true))
        return false;
    Startordner = ordner;
    Wert = ordner;
    return true;
}
