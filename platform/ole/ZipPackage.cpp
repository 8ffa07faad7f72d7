/*
 * Turns the bytes of a zip file into a flat list of named members and back, with libgsf handling
 * the archive format. Reading walks the folders recursively and joins their names into "/"
 * separated paths, with one running total bounding what they unpack to. Writing rebuilds the
 * folder tree from those paths and collects the archive in memory. A failure in either direction
 * leaves nothing partial: an empty package, or an empty array.
 */
#include "ZipPackage.h"

#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <map>

namespace {

// A member is read a piece at a time and grows only by what was really unpacked: the size its
// header claims is a claim, which a file of a few hundred bytes can make a terabyte.
constexpr qint64 kPiece = 64 * 1024;

QString megabytes(qint64 bytes)
{
    return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
}

// Passed by reference through the recursion, so that one total covers the members of every folder.
// The list is the package's own, and already holds the earlier members when a later one fails.
struct Reading
{
    QList<CZipPackage::Member>& members;
    qint64 unpacked = 0; // all members so far
    QString refusal;
};

bool readMember(GsfInput* child, const QString& name, Reading& reading)
{
    const gsf_off_t claimed = gsf_input_size(child);
    // Subtracting from the bound cannot overflow, whatever size is claimed. With 200 MB unpacked
    // so far, a member of 56 MB still fits and one a byte larger is refused unread.
    if (claimed < 0 || claimed > CZipPackage::kLargestUnpacked - reading.unpacked) {
        reading.refusal = QStringLiteral("Its part \"%1\" would unpack to %2 bytes, more than the %3 a document's "
                                         "parts may hold together.")
                              .arg(name)
                              .arg(qlonglong(claimed))
                              .arg(megabytes(CZipPackage::kLargestUnpacked));
        return false;
    }
    QByteArray bytes;
    while (bytes.size() < claimed) {
        // The last piece is cut to what remains, as a read past the end fails: 150000 bytes come
        // as 65536, 65536 and 18928.
        const qint64 piece = std::min<qint64>(kPiece, claimed - bytes.size());
        const guint8* read = gsf_input_read(child, size_t(piece), nullptr);
        if (!read) {
            reading.refusal = QStringLiteral("Its part \"%1\" is damaged or cut short.").arg(name);
            return false;
        }
        bytes.append(reinterpret_cast<const char*>(read), qsizetype(piece));
    }
    reading.unpacked += bytes.size();
    reading.members.append({name, bytes});
    return true;
}

// Reads the members under a folder of the zip, depth first, in the archive's order.
bool readFolder(GsfInfile* folder, const QString& prefix, Reading& reading)
{
    const int count = gsf_infile_num_children(folder);
    for (int i = 0; i < count; ++i) {
        GsfInput* child = gsf_infile_child_by_index(folder, i);
        if (!child) {
            reading.refusal = QStringLiteral("Its part number %1 cannot be read.").arg(i + 1);
            return false;
        }
        const QString name = prefix + QString::fromUtf8(gsf_input_name(child));
        // libgsf counts -1 children for a plain file, so zero or more means a folder. An empty
        // folder adds no member and is therefore not written back.
        const bool ok = GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0
                            ? readFolder(GSF_INFILE(child), name + QLatin1Char('/'), reading)
                            : readMember(child, name, reading);
        g_object_unref(child);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

bool CZipPackage::Read(const QByteArray& fileBytes)
{
    m_members.clear();
    m_refusal.clear();
    gsf_init();
    // The input reads fileBytes in place (FALSE: the buffer is not libgsf's to free), so it is
    // released before this call returns.
    GsfInput* source = gsf_input_memory_new(reinterpret_cast<const guint8*>(fileBytes.constData()),
                                            gsf_off_t(fileBytes.size()), FALSE);
    GError* error = nullptr;
    GsfInfile* zip = source ? gsf_infile_zip_new(source, &error) : nullptr;
    Reading reading{m_members, 0, {}};
    bool ok = zip && readFolder(zip, QString(), reading);
    if (!zip)
        m_refusal = QStringLiteral("It is not a zip package.");
    else if (!ok)
        m_refusal = reading.refusal;
    if (zip)
        g_object_unref(zip);
    if (source)
        g_object_unref(source);
    if (error)
        g_error_free(error);
    // Drops the members read before the one that failed.
    if (!ok)
        m_members.clear();
    return ok;
}

QByteArray CZipPackage::Write() const
{
    gsf_init();
    GsfOutput* sink = gsf_output_memory_new();
    GError* error = nullptr;
    GsfOutfile* zip = gsf_outfile_zip_new(sink, &error);
    if (error)
        g_error_free(error);
    bool ok = zip != nullptr;
    // Folders are opened as their first member needs them and closed after every file.
    std::map<QString, GsfOutfile*> folders;
    // For "a/b/c.xml" this finds or opens "a/", then "a/b/", and returns the latter; the last part
    // is the file itself. A name without "/" goes into the archive's root.
    const auto folderOf = [&](const QString& path) -> GsfOutfile* {
        GsfOutfile* parent = zip;
        QString sofar;
        const QStringList parts = path.split(QLatin1Char('/'));
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            sofar += parts[i] + QLatin1Char('/');
            auto found = folders.find(sofar);
            if (found == folders.end())
                found = folders.emplace(sofar, GSF_OUTFILE(gsf_outfile_new_child(parent, parts[i].toUtf8().constData(), TRUE)))
                            .first;
            parent = found->second;
        }
        return parent;
    };
    QList<const Member*> order;
    for (const Member& member : m_members)
        if (member.name == QLatin1String("mimetype"))
            order.prepend(&member);
        else
            order.append(&member);
    for (const Member* member : order) {
        if (!ok)
            break;
        GsfOutfile* folder = folderOf(member->name);
        const QByteArray leaf = member->name.section(QLatin1Char('/'), -1).toUtf8();
        const int level = member->name == QLatin1String("mimetype") ? GSF_ZIP_STORED : GSF_ZIP_DEFLATED;
        GsfOutput* out = folder ? gsf_outfile_new_child_full(folder, leaf.constData(), FALSE, "compression-level", level,
                                                            nullptr)
                                : nullptr;
        ok = out && gsf_output_write(out, size_t(member->bytes.size()),
                                     reinterpret_cast<const guint8*>(member->bytes.constData()));
        if (out) {
            // The close stands first so that it runs even after a failed write.
            ok = gsf_output_close(out) && ok;
            g_object_unref(out);
        }
    }
    // Inner folders close before the folders holding them.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        // A path sorts after its own prefix, so walking the map backwards meets "a/b/" before
        // "a/".
        ok = gsf_output_close(GSF_OUTPUT(it->second)) && ok;
        g_object_unref(it->second);
    }
    QByteArray bytes;
    if (zip) {
        ok = gsf_output_close(GSF_OUTPUT(zip)) && ok;
        // Closing the archive writes its directory, so the bytes are whole only now. They are
        // copied because the buffer goes with the sink.
        if (ok)
            bytes = QByteArray(reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink))),
                               qsizetype(gsf_output_size(sink)));
        g_object_unref(zip);
    }
    g_object_unref(sink);
    return bytes;
}

// A member that was read with no bytes also comes back null; Contains tells it from a missing one.
QByteArray CZipPackage::Get(const QString& name) const
{
    for (const Member& member : m_members)
        if (member.name == name)
            return member.bytes;
    return QByteArray();
}

bool CZipPackage::Contains(const QString& name) const
{
    for (const Member& member : m_members)
        if (member.name == name)
            return true;
    return false;
}

// A replaced member keeps its place in the order. The bound on unpacked size is checked by Read,
// not here.
void CZipPackage::Set(const QString& name, const QByteArray& bytes)
{
    for (Member& member : m_members)
        if (member.name == name) {
            member.bytes = bytes;
            return;
        }
    m_members.append({name, bytes});
}
