/*
 * Puts the report list into a window of its own with two buttons beneath it. The constructor
 * embeds the list and switches its filter panel on, and FormCreate() starts a load with a free
 * context. _Filter_Setzen() passes a document position straight on to the list, so this window
 * keeps no filter of its own. In pick mode Uebernehmen() asks the list for the highlighted number
 * and hands it to the caller.
 */
#include "quality/fenster/fqsberichteuebersicht.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"
#include "quality/daten/dataqs.h"
#include "quality/fenster/fqsliste.h"

TFQSBerichteUebersicht::TFQSBerichteUebersicht(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FQSBerichteUebersicht"));
    setCaption(QStringLiteral("Übersicht QS-Berichte"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(1000, 640);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(
        this, QStringLiteral("Übersicht über QS-Berichte"),
        QStringLiteral("Hier erhalten Sie eine vollständige Übersicht über alle erstellten QS-Berichte wie z.B. "
                       "8D-Reporte. Standardmäßig werden die Berichte der letzten 2 Jahre angezeigt. Über Angabe von "
                       "Filterkriterien kann die Ansicht der Berichte individuell eingegrenzt werden. Mithilfe der "
                       "Gruppenauswahl können Sie die Berichte nach den jeweiligen Kriterien gruppieren."),
        60));
    auto* container = fensterbau::benannt(new QWidget(this), "pnl_Container");
    auto* cl = new QVBoxLayout(container);
    cl->setContentsMargins(0, 0, 0, 0);
    QS_Liste = new TFQS_Liste(container);
    QS_Liste->setObjectName(QStringLiteral("QSBERICHT_") + objectName());
    QS_Liste->setFormStyle(mv::vcl::FormStyle::Normal);
    QS_Liste->embedIn(container);
    // Switched on before the first load, because the list reads its filter boxes only while the
    // panel counts as shown.
    QS_Liste->SetFilter_Anzeigen(true);
    cl->addWidget(QS_Liste);
    haupt->addWidget(container, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    btn_Uebernehmen = fensterbau::knopfInZeile(this, knoepfe, "btn_Uebernehmen", QStringLiteral("Übernehmen"));
    btn_Schliessen = fensterbau::knopfInZeile(this, knoepfe, "btn_Schliessen", QStringLiteral("Schließen"));
    btn_Uebernehmen->hide();
    haupt->addLayout(knoepfe);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Uebernehmen(); }); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
}

TFQSBerichteUebersicht::~TFQSBerichteUebersicht() = default;

void TFQSBerichteUebersicht::FormCreate()
{
    QS_Liste->show();
    // A free context takes its numbers from the filter boxes, so key and position stay empty here.
    QS_Liste->_Kontext_Setzen(QS_Kontext_Frei, QString(), QString());
}

void TFQSBerichteUebersicht::SetAuswahlmodus(bool An)
{
    m_auswahl = An;
    btn_Uebernehmen->setVisible(An);
    // a pick list is a window of its own, shown modally
    if (An)
        setFormStyle(mv::vcl::FormStyle::Normal);
}

void TFQSBerichteUebersicht::_Filter_Setzen(int Art, const QString& BelegNr, const QString& BelegPos)
{
    QS_Liste->_Kontext_Setzen(Art, BelegNr, BelegPos);
}

// The numbers become plain decimal text: 4711 and 2 arrive as "4711" and "2", and a 0 arrives as
// "0", not as an empty text.
void TFQSBerichteUebersicht::_Filter_Setzen(int Art, int BelegNr, int BelegPos)
{
    _Filter_Setzen(Art, QString::number(BelegNr), QString::number(BelegPos));
}

// -1 means that no report is highlighted, which includes a highlighted group headline; the choice
// is then withdrawn. A modal window ends with mrOk in both cases, so the modal result does not
// tell whether a report was picked.
void TFQSBerichteUebersicht::Uebernehmen()
{
    const int nr = QS_Liste->_Gewaehlte_Nummer();
    if (nr != -1)
        _Auswahl_Geben(this, TAuswahl(QString::number(nr)));
    else
        _Auswahl_Zuruecknehmen(this);
    if (isModal())
        setModalResult(mv::vcl::mrOk);
    else
        close();
}

TFQSBerichteUebersicht* _QS_Berichte_Der_Position_Zeigen(QWidget* Owner, int Art, int BelegNr, int BelegPos)
{
    mv::vcl::Form* f = nullptr;
    if (!_QS_Berichte_Uebersicht_Oeffnen(Owner, false, f))
        return nullptr;
    // A null form and a form of another class both give nullptr here, so one check covers them.
    auto* uebersicht = qobject_cast<TFQSBerichteUebersicht*>(f);
    if (!uebersicht)
        return nullptr;
    uebersicht->_Filter_Setzen(Art, BelegNr, BelegPos);
    uebersicht->show();
    return uebersicht;
}
