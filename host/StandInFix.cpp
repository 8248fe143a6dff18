/*
 * Records every field set on a message as kind, tag and text, in call order.
 * TakeFieldsSinceLastSend cuts off what was appended since its previous call. The session keeps
 * each message it hands out alive and only flags released ones.
 */
#include "host/StandInFix.h"

#include <cstdio>

FixFieldMap& RecordingFieldMap::SetChar(int tag, char value) {
    fields.push_back({'c', tag, std::string(1, value)});
    return *this;
}

FixFieldMap& RecordingFieldMap::SetInt(int tag, int value) {
    fields.push_back({'i', tag, std::to_string(value)});
    return *this;
}

FixFieldMap& RecordingFieldMap::SetDouble(int tag, double value) {
    char text[32];
    // %.17g keeps enough digits to read back as the same double, e.g. 0.1 is stored as
    // "0.10000000000000001".
    std::snprintf(text, sizeof text, "%.17g", value);
    fields.push_back({'d', tag, text});
    return *this;
}

FixFieldMap& RecordingFieldMap::SetString(int tag, const char* value) {
    fields.push_back({'s', tag, value ? value : ""});
    return *this;
}

const FixField* RecordingFieldMap::Find(int tag) const {
    // Searching from the back picks the latest duplicate, e.g. SetInt(38, 1) then SetInt(38, 2)
    // finds "2".
    for (auto field = fields.rbegin(); field != fields.rend(); ++field)
        if (field->tag == tag)
            return &*field;
    return nullptr;
}

RecordingFixMessage::Fields RecordingFixMessage::TakeFieldsSinceLastSend() {
    Fields taken;
    // E.g. with bodySent 3 and five body fields set, this send carries fields 4 and 5.
    taken.header.assign(header.fields.begin() + static_cast<std::ptrdiff_t>(headerSent),
                        header.fields.end());
    taken.body.assign(body.fields.begin() + static_cast<std::ptrdiff_t>(bodySent),
                      body.fields.end());
    headerSent = header.fields.size();
    bodySent = body.fields.size();
    return taken;
}

FixMessage* StandInFixSession::NewMessage(const char* type) {
    if (refuseMessages)
        return nullptr;
    messages.push_back(std::make_unique<RecordingFixMessage>(type ? type : ""));
    return messages.back().get();
}

void StandInFixSession::ReleaseMessage(FixMessage* message) {
    // Messages made elsewhere are left alone; ours stay owned by the session.
    if (auto* recorded = dynamic_cast<RecordingFixMessage*>(message))
        recorded->released = true;
}
