#pragma once
// The address of a page of the online help: the folder with a trailing
// backslash and the page, every backslash turned into a slash
// ("C:\Hilfe" and "x\y.htm" give "C:/Hilfe/x/y.htm").
#include <QString>

QString _Online_Hilfe_Adresse(const QString& Verzeichnis, const QString& Seite);
