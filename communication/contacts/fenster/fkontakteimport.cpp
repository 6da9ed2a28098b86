/*
 * Lets the user pick one address and returns its number through AdressNummer and the modal result.
 * _Einstellen() rebuilds the list from the filter text through the T_dataKontakte module and keeps
 * each address's number hidden in its row. btn_ImportierenClick() reads that number back from the
 * current row and closes the dialog. The caller reads AdressNummer after showModal(), with 0
 * meaning that nothing was chosen.
 */
#include "communication/contacts/fenster/fkontakteimport.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "communication/contacts/daten/datakontakte.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/buttons.h"

namespace {
// The order is that of the header labels set in the constructor: the third field, BEZEICH, fills
// the third column, "Bezeichnung". Change both together, or values appear under the wrong heading.
const char* const kSpalten[] = {"SUCHNAME", "NAME", "BEZEICH", "LAND", "PLZ", "ORT", "STRASSE", "USERNAME"};
}

TFKontakteImport::TFKontakteImport(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFKontakteImport"));
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(QStringLiteral("Kontakte: Import von Adresse in Moltrevo"));
    ip_Kopf->SetCaption(QStringLiteral("Wählen Sie eine Kontakte-Adresse zum Importieren in Moltrevo aus."));
    setCaption(ip_Kopf->Title());
    haupt->addWidget(ip_Kopf);
    auto* filter = new QGroupBox(QStringLiteral("Filtereinstellungen"), this);
    filter->setObjectName(QStringLiteral("pnl_Filter"));
    auto* fl = new QHBoxLayout(filter);
    fl->addWidget(new QLabel(QStringLiteral("Suchname%"), filter));
    ed_Suchname = new QLineEdit(filter);
    ed_Suchname->setObjectName(QStringLiteral("ed_Suchname"));
    fl->addWidget(ed_Suchname, 1);
    btn_Aktualisieren = mv::vcl::button(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    fl->addWidget(btn_Aktualisieren);
    haupt->addWidget(filter);
    auto* liste = new QGroupBox(QStringLiteral("Verfügbare Kontakte-Adressen"), this);
    auto* ll = new QVBoxLayout(liste);
    lv_Adressen = new QTreeWidget(liste);
    lv_Adressen->setObjectName(QStringLiteral("lv_Adressen"));
    lv_Adressen->setRootIsDecorated(false);
    lv_Adressen->setHeaderLabels({QStringLiteral("Suchname"), QStringLiteral("Name"), QStringLiteral("Bezeichnung"),
                                  QStringLiteral("Land"), QStringLiteral("PLZ"), QStringLiteral("Ort"),
                                  QStringLiteral("Strasse"), QStringLiteral("Anwender")});
    ll->addWidget(lv_Adressen);
    haupt->addWidget(liste, 1);
    auto* fuss = new QHBoxLayout();
    fuss->addStretch(1);
    btn_Importieren = mv::vcl::button(this, QStringLiteral("btn_Importieren"), QStringLiteral("Importieren"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    // As the default button it also answers Enter.
    btn_Importieren->setDefault(true);
    fuss->addWidget(btn_Importieren);
    fuss->addWidget(btn_Abbrechen);
    haupt->addLayout(fuss);
    // Each change of the filter text reads the addresses again, without waiting for a button.
    connect(ed_Suchname, &QLineEdit::textChanged, this, [this] { _Einstellen(); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { _Einstellen(); });
    connect(btn_Importieren, &QPushButton::clicked, this, [this] { btn_ImportierenClick(); });
    connect(lv_Adressen, &QTreeWidget::itemDoubleClicked, this, [this] { btn_ImportierenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        // Cleared explicitly, because the caller goes by the number and not by the modal result.
        AdressNummer = 0;
        setModalResult(mv::vcl::mrCancel);
    });
}

void TFKontakteImport::doShow()
{
    TFQuorForm_MV::doShow();
    _Einstellen();
}

// The list is emptied first, so a missing module or a failed read leaves no rows from an earlier
// filter to choose from. The module is only looked up here, not created.
void TFKontakteImport::_Einstellen()
{
    lv_Adressen->clear();
    auto* modul = qobject_cast<T_dataKontakte*>(Formularregister().modul(QStringLiteral("T_dataKontakte")));
    if (!modul)
        return;
    const TErgebnis<QList<QVariantMap>> r = modul->_Adressen_Lesen(ed_Suchname->text());
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFKontakteImport._Einstellen()")))
        return;
    for (const QVariantMap& z : *r) {
        QStringList texte;
        for (const char* s : kSpalten)
            texte << z.value(QLatin1String(s)).toString().trimmed();
        // Constructing the item with the tree as parent appends it and gives the tree ownership.
        auto* i = new QTreeWidgetItem(lv_Adressen, texte);
        // The number has no column of its own; it travels as user data on column 0, where
        // btn_ImportierenClick() expects it.
        i->setData(0, Qt::UserRole, z.value(QStringLiteral("NUMMER")).toInt());
    }
    // The first hit is highlighted so that "Importieren" works without a click in the list.
    if (lv_Adressen->topLevelItemCount() > 0)
        lv_Adressen->setCurrentItem(lv_Adressen->topLevelItem(0));
}

// With no current row, or a row without a usable number, AdressNummer is 0 and the dialog closes
// as cancelled. A row with number 17 gives 17 and mrOk.
void TFKontakteImport::btn_ImportierenClick()
{
    const QTreeWidgetItem* i = lv_Adressen->currentItem();
    AdressNummer = i ? i->data(0, Qt::UserRole).toInt() : 0;
    setModalResult(AdressNummer > 0 ? mv::vcl::mrOk : mv::vcl::mrCancel);
}

void TFKontakteImport::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F5) {
        args.handled = true;
        _Einstellen();
        return;
    }
    TFQuorForm_MV::keyDown(args);
}
