// A FIX session whose messages record every field set on them, in call order.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "shell/HostApi.h"

struct FixField {
    char kind;  // 'c' char, 'i' int, 'd' double, 's' text
    int tag;
    std::string value;  // the value as text (a char as itself, numbers with to_string)

    bool operator==(const FixField& other) const {
        return kind == other.kind && tag == other.tag && value == other.value;
    }
};

class RecordingFieldMap : public FixFieldMap {
public:
    std::vector<FixField> fields;

    FixFieldMap& SetChar(int tag, char value) override;
    FixFieldMap& SetInt(int tag, int value) override;
    FixFieldMap& SetDouble(int tag, double value) override;
    FixFieldMap& SetString(int tag, const char* value) override;

    // The last value set for tag, or null.
    const FixField* Find(int tag) const;
};

class RecordingFixMessage : public FixMessage {
public:
    explicit RecordingFixMessage(std::string type) : type(std::move(type)) {}

    std::string type;
    RecordingFieldMap header;
    RecordingFieldMap body;
    bool released = false;

    FixFieldMap& Header() override { return header; }
    FixFieldMap& Body() override { return body; }

    // The fields set since the message was last handed to the host, that is what one send
    // carries when a message is refilled and sent again; the next call starts after them.
    struct Fields {
        std::vector<FixField> header, body;
    };
    Fields TakeFieldsSinceLastSend();

private:
    std::size_t headerSent = 0;
    std::size_t bodySent = 0;
};

class StandInFixSession : public FixSession {
public:
    bool connected = true;
    bool refuseMessages = false;  // NewMessage answers null
    std::vector<std::unique_ptr<RecordingFixMessage>> messages;  // every message handed out

    bool IsConnected() override { return connected; }
    FixMessage* NewMessage(const char* type) override;
    void ReleaseMessage(FixMessage* message) override;
};
