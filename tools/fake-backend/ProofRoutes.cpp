// Photo proofs of items (upload, note, removal, request) and the pictures under their paths.

#include "Decoding.h"
#include "Images.h"
#include "Pair.h"
#include "Replies.h"

using namespace Qt::StringLiterals;

namespace FakeBackendTool {

namespace {
// In bytes: 5,242,880. A photo of exactly this size is still accepted.
constexpr qsizetype uploadLimit = 5 * 1024 * 1024;

Reply noItem() { return failure(404, u"not_found"_s, u"Diese Sache gibt es nicht."_s); }
} // namespace

QList<Pair::Route> Pair::proofRoutes()
{
    const auto path = [](const char16_t *pattern) { return QRegularExpression(QString::fromUtf16(pattern)); };
    // At most 15 digits keep an id well within a qint64, so Call::id() can't overflow. The image
    // pattern captures nothing, because image() looks up the whole path.
    return {
        {"PUT", path(u"^/api/v1/items/(\\d{1,15})/proof$"), &Pair::uploadProof},
        {"DELETE", path(u"^/api/v1/items/(\\d{1,15})/proof$"), &Pair::deleteProof},
        {"PUT", path(u"^/api/v1/items/(\\d{1,15})/proof-note$"), &Pair::saveProofNote},
        {"DELETE", path(u"^/api/v1/items/(\\d{1,15})/proof-note$"), &Pair::deleteProofNote},
        {"POST", path(u"^/api/v1/items/(\\d{1,15})/proof-request$"), &Pair::requestProof},
        {"GET", path(u"^/api/v1/(?:proofs|avatar)/[A-Za-z0-9._-]+$"), &Pair::image},
    };
}

// Checks an uploaded photo; none when it is fine.
std::optional<Reply> refusedPhoto(const Request &request)
{
    // Parameters after a semicolon are ignored, so "image/jpeg; q=1" passes. The declared type and
    // the first bytes must both fit.
    if (request.contentType.split(';').first().trimmed() != "image/jpeg" || !Images::looksLikeJpeg(request.body))
        return failure(400, u"not_jpeg"_s, u"Das Foto muss ein JPEG-Bild sein."_s);
    if (request.body.size() > uploadLimit)
        return failure(413, u"too_large"_s, u"Das Foto ist zu groß (höchstens 5 MB)."_s);
    return std::nullopt;
}

Reply Pair::uploadProof(Call &call)
{
    // ownItem knows today's items only, so an item of an earlier day gets the 404. This check
    // comes before the photo's, so an unknown item is reported whatever was uploaded.
    Item *item = ownItem(call.me, call.id());
    if (!item)
        return noItem();
    if (auto refused = refusedPhoto(call.request))
        return *refused;
    // The fresh number gives each upload its own path, even for the same item.
    const QString path = u"/api/v1/proofs/%1-%2.jpg"_s.arg(item->id).arg(nextId());
    storeImage(call.request.body, path);
    item->proof = path;
    item->proofRequested = false;
    return noContent({0, 1}, u"proof"_s);
}

Reply Pair::deleteProof(Call &call)
{
    Item *item = ownItem(call.me, call.id());
    if (!item)
        return noItem();
    // The picture goes first, while the item still knows its path. Deleting when there is no photo
    // succeeds as well.
    if (item->proof)
        m_images.remove(*item->proof);
    item->proof.reset();
    return noContent({0, 1}, u"proof"_s);
}

Reply Pair::saveProofNote(Call &call)
{
    // The body is read before the item is looked up: if decoding throws BadRequest, the answer is
    // 400 even for an unknown item.
    const QString text = Body::parse(call.request.body, {u"text"_s}).text(u"text"_s, noteLimit).trimmed();
    Item *item = ownItem(call.me, call.id());
    if (!item)
        return noItem();
    item->proofNote = text;
    return noContent({0, 1}, u"proof_note"_s);
}

Reply Pair::deleteProofNote(Call &call)
{
    Item *item = ownItem(call.me, call.id());
    if (!item)
        return noItem();
    item->proofNote.reset();
    return noContent({0, 1}, u"proof_note"_s);
}

Reply Pair::requestProof(Call &call)
{
    // The partner's item: the user asks for its photo.
    Item *item = ownItem(1 - call.me, call.id());
    // A player without a pack today can't ask for a photo and gets the same answer as for an
    // unknown item.
    if (!item || kind(call.me) == Kind::none)
        return noItem();
    if (item->proof)
        return failure(409, u"has_proof"_s, u"Dazu gibt es schon ein Foto."_s);
    item->proofRequested = true;
    // Only the partner's stream is told, unlike the other proof changes, which go to both.
    return noContent({1 - call.me}, u"proof_request"_s);
}

Reply Pair::image(Call &call)
{
    // Pictures are keyed by their full server path, just as storeImage saved them.
    const auto it = m_images.constFind(call.request.path);
    if (it == m_images.constEnd())
        return failure(404, u"not_found"_s, u"Dieses Bild gibt es nicht."_s);
    Reply reply = ok(it.value());
    // The type follows from the path's ending, not from the bytes.
    reply.contentType = call.request.path.endsWith(u".png") ? "image/png" : "image/jpeg";
    return reply;
}

} // namespace FakeBackendTool
