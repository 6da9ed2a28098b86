// The editor of one field mapping.
#include "interfaces/edi/fenster/fedimappingeditor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/forms/fensterbau.h"
#include "platform/vcl/buttons.h"

using fensterbau::benannt;

TFEDI_Mapping_Editor::TFEDI_Mapping_Editor(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FEDI_Mapping_Editor"));
    setWindowTitle(QStringLiteral("EDI-Mapping-Editor"));
    resize(560, 420);
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(
        this, QStringLiteral("EDI-Mapping-Editor"),
        QStringLiteral("Bestimmen Sie hier, wie die Daten aus EDI/JSON übernommen werden sollen. Wählen Sie hierzu "
                       "zunächst den gewünschten Typ. Unter Mapping geben Sie ggf. den JSON-Pfad, die Konstante (CONST) "
                       "oder die SQL an. Unter Modyfier bestimmen Sie optional das Verfahren der Datenübernahme."),
        60));
    auto* zuordnung = benannt(new QGroupBox(QStringLiteral("Zuordnung & Typ"), this), "gb_Zuordnung");
    auto* f = new QFormLayout(zuordnung);
    ed_Feldname = benannt(new QLineEdit(zuordnung), "ed_Feldname");
    // The name is for display only: the class has no getter for it, and the caller knows it from
    // its own call of _Setzen.
    ed_Feldname->setReadOnly(true);
    cb_Typ = benannt(new QComboBox(zuordnung), "cb_Typ");
    // These texts are values as well as labels. _Setzen searches for them and Typ hands them back,
    // so a text changed here no longer matches the types that callers pass in.
    cb_Typ->addItems({QStringLiteral("JSON"), QStringLiteral("CONST"), QStringLiteral("SQL")});
    f->addRow(QStringLiteral("Feldname"), ed_Feldname);
    f->addRow(QStringLiteral("Typ"), cb_Typ);
    v->addWidget(zuordnung);
    PC_Mapping = benannt(new QTabWidget(this), "PC_Mapping");
    Memo_Mapping = benannt(new QPlainTextEdit(PC_Mapping), "Memo_Mapping");
    Memo_Musterdaten = benannt(new QPlainTextEdit(PC_Mapping), "Memo_Musterdaten");
    Memo_Modyfier = benannt(new QPlainTextEdit(PC_Mapping), "Memo_Modyfier");
    PC_Mapping->addTab(Memo_Mapping, QStringLiteral("Mapping"));
    PC_Mapping->addTab(Memo_Musterdaten, QStringLiteral("Muster-\r\ndaten"));
    PC_Mapping->addTab(Memo_Modyfier, QStringLiteral("Modyfier"));
    PC_Mapping->setCurrentIndex(0);
    v->addWidget(PC_Mapping, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    v->addLayout(knoepfe);
    setCancelButton(btn_Abbrechen);
    // The buttons only set the result. Nothing is checked or stored here, so the caller has to see
    // mrOk before it takes the values over.
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrOk); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

// Meant to run before the dialog is shown, as it overwrites all five fields. Typ is trimmed and
// then compared exactly, upper and lower case included: " SQL " selects index 2, while "sql" is
// not found.
void TFEDI_Mapping_Editor::_Setzen(const QString& Feldname, const QString& Typ, const QString& Modyfier,
                                   const QString& Mapping, const QString& Musterdaten)
{
    ed_Feldname->setText(Feldname);
    // a type not in the list (an empty one too) leaves no selection
    cb_Typ->setCurrentIndex(cb_Typ->findText(Typ.trimmed()));
    Memo_Modyfier->setPlainText(Modyfier);
    Memo_Mapping->setPlainText(Mapping);
    Memo_Musterdaten->setPlainText(Musterdaten);
}

// Without a selection this is an empty string, so an unknown type given to _Setzen comes back
// empty unless the user picks one.
QString TFEDI_Mapping_Editor::Typ() const { return cb_Typ->currentText(); }
// The text comes back untrimmed, but its line breaks are "\n", even where the text set before had
// "\r\n".
QString TFEDI_Mapping_Editor::Mapping() const { return Memo_Mapping->toPlainText(); }
QString TFEDI_Mapping_Editor::Musterdaten() const { return Memo_Musterdaten->toPlainText(); }
QString TFEDI_Mapping_Editor::Modyfier() const { return Memo_Modyfier->toPlainText(); }
