// The desktop's secret service through libsecret, for the protected store's key.
// Used only when a session bus is there and the service already runs with its
// default collection unlocked: nothing here starts it or asks for a password.
#include <libsecret/secret.h>

#include <cstdlib>
#include <cstring>

#include "engine/runtime/Log.h"
#include "engine/store/SecretStore.h"
#include "engine/text/Text.h"

namespace engine {
namespace {

const SecretSchema* Schema() {
    // The store attribute tells the key of one store from that of another; the null entry ends the
    // list.
    static const SecretSchema schema = {"org.vardelo.ProtectedStore",
                                        SECRET_SCHEMA_NONE,
                                        {{"store", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// Takes the error over and frees it, so an error passed here must not be used again. Null gives
// "unknown error".
std::string Message(GError* error) {
    std::string text = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    return text;
}

bool ServiceRuns() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Without this address GDBus could look for a bus by other means or start one.
    if (!bus || !*bus) return false;
    GError* error = nullptr;
    GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!connection) {
        Log("secret service: no session bus (" + Message(error) + ")");
        return false;
    }
    // NameHasOwner asks the bus itself and starts nothing, whereas a call to the service's own
    // name could activate it. The wait ends after 2000 milliseconds.
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr,
        &error);
    bool owned = false;
    if (reply) {
        gboolean b = FALSE;
        g_variant_get(reply, "(b)", &b);
        owned = b;
        g_variant_unref(reply);
    } else {
        Log("secret service: the bus did not answer (" + Message(error) + ")");
    }
    g_object_unref(connection);
    return owned;
}

class SecretServiceRing : public KeyRing {
public:
    // Takes over the caller's reference to the service, which the destructor drops.
    explicit SecretServiceRing(SecretService* service) : service_(service) {}
    ~SecretServiceRing() override { g_object_unref(service_); }

    std::optional<SecretKey> Find(const std::string& storeId) override {
        GHashTable* attributes = Attributes(storeId);
        GError* error = nullptr;
        // No unlock flag is passed, so a locked item stays locked and brings no secret; the loop
        // below passes over it.
        GList* items = secret_service_search_sync(service_, Schema(), attributes, SECRET_SEARCH_LOAD_SECRETS, nullptr,
                                                  &error);
        g_hash_table_unref(attributes);
        if (error) {
            LogWarning("secret service: looking the key up failed: " + Message(error));
            return std::nullopt;
        }
        std::optional<SecretKey> key;
        // Stops at the first item whose text decodes to exactly the size of a SecretKey. Others
        // are skipped, so a damaged entry counts as no key.
        for (GList* l = items; l && !key; l = l->next) {
            SecretValue* value = secret_item_get_secret(SECRET_ITEM(l->data));
            if (!value) continue;
            // The text belongs to value, so the bytes are copied out before the unref.
            const char* text = secret_value_get_text(value);
            if (text)
                if (auto bytes = text::Base64Decode(text); bytes && bytes->size() == sizeof(SecretKey)) {
                    SecretKey k{};
                    std::memcpy(k.data(), bytes->data(), k.size());
                    key = k;
                }
            secret_value_unref(value);
        }
        g_list_free_full(items, g_object_unref);
        return key;
    }

    bool Keep(const std::string& storeId, const SecretKey& key) override {
        // Base64 makes the key plain text: length -1 lets libsecret measure up to the first NUL,
        // which raw key bytes may contain. Find decodes the same form.
        const std::string text = text::Base64Encode(std::string(reinterpret_cast<const char*>(key.data()), key.size()));
        SecretValue* value = secret_value_new(text.c_str(), -1, "text/plain");
        GHashTable* attributes = Attributes(storeId);
        GError* error = nullptr;
        // An item with the same attributes in the default collection is replaced, so keeping a key
        // twice leaves one entry.
        const gboolean ok = secret_service_store_sync(service_, Schema(), attributes, SECRET_COLLECTION_DEFAULT,
                                                      "Vardelo protected store", value, nullptr, &error);
        g_hash_table_unref(attributes);
        secret_value_unref(value);
        if (!ok) LogWarning("secret service: the key was not kept: " + Message(error));
        return ok;
    }

private:
    static GHashTable* Attributes(const std::string& storeId) {
        // The table frees its keys and values with g_free, hence the copies of both strings; the
        // caller drops the table itself.
        GHashTable* a = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
        g_hash_table_insert(a, g_strdup("store"), g_strdup(storeId.c_str()));
        return a;
    }

    SecretService* service_;
};

}  // namespace

std::unique_ptr<KeyRing> OpenSecretService() {
    // The bus is asked first, as secret_service_get_sync could start the service.
    if (!ServiceRuns()) return nullptr;
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (!service) {
        Log("secret service: cannot be used (" + Message(error) + ")");
        return nullptr;
    }
    // A locked default collection would ask the player for a password: not ours to ask.
    SecretCollection* collection =
        secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
    // A null collection with no error means that no default is set; it is treated like a locked
    // one.
    const bool usable = collection && !secret_collection_get_locked(collection);
    if (collection) g_object_unref(collection);
    if (error) g_error_free(error);
    if (!usable) {
        Log("secret service: no unlocked default collection; the key is derived instead");
        g_object_unref(service);
        return nullptr;
    }
    // The ring now owns the service reference; the refusal above has to drop it by itself.
    return std::make_unique<SecretServiceRing>(service);
}

}  // namespace engine
