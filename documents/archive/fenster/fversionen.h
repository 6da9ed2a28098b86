#pragma once
// The versions of a document ("Übersicht Versionen", TFDMS_DokVersionListe):
// a tree of predecessors and successors with the current version in blue,
// each version readable, editable and printable; and the comment of a
// checked-out version ("Version-Info", TFDMS_VersionInfo).
#include "documents/archive/daten/dmsmodul.h"
#include "platform/vcl/form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

class TFDMS_DokVersionListe : public mv::vcl::Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFDMS_DokVersionListe(QWidget* owner = nullptr);

    void _Versionen_Lesen(int DokumentNr);
    void _Versionen_Laden();
    // the focused version checked out exactly (write: for editing; Verb 0, 1 open, 2 print)
    void _Version_Oeffnen(bool Schreiben, int Verb);

    QLabel* lbl_DokumentNr;
    QTreeWidget* tv_Versionen;
    QPlainTextEdit* mem_Info;
    QPushButton* btn_Lesen;
    QPushButton* btn_Bearbeiten;
    QPushButton* btn_Drucken;
    QPushButton* btn_Schliessen;

private:
    int m_dokument = -1;
    TDMSZeilen m_versionen;
};

class TFDMS_VersionInfo : public mv::vcl::Form {
    Q_OBJECT
    Q_PROPERTY(QString VersionInfo READ VersionInfo WRITE SetVersionInfo)
public:
    Q_INVOKABLE explicit TFDMS_VersionInfo(QWidget* owner = nullptr);
    QString VersionInfo() const;
    void SetVersionInfo(const QString& Text);

    QPlainTextEdit* Memo_VersionInfo;
    QPushButton* btn_Abbrechen;
    QPushButton* btn_Uebernehmen;
};
