#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The kinds of new document the program can create without a template file of its own:
// empty OpenDocument files that the desktop's office applications open.
struct CBlankDocumentKind
{
    QString userType;  // as the lists show it
    QString extension; // of the file it is edited in
    QString mimeType;
};

QList<CBlankDocumentKind> BlankDocumentKinds();
// An empty document of that kind; empty bytes for an unknown kind.
QByteArray BlankDocument(const QString& userType);
