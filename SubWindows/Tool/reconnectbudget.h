#pragma once
// How the NTRIP client and server count the attempts of a reconnection. A caster (or a proxy before
// it) may accept a login and close it moments later, again and again: such a login proves nothing.
// So a login counts as held only once it stayed up HoldMs (or, for the client, once correction data
// came); until then its end is one more failed retry of the reconnection under way. Only a held
// login ends a reconnection as a success and gives the next one its whole count of retries, so a
// caster that never lets a login hold makes the reconnection fail once its retries are spent.

class ReconnectBudget
{
public:
    // A login has held once it stayed up this long.
    static constexpr int HoldMs = 3000;
    // Retries of one reconnection after its first try.
    static constexpr int MaxRetries = 200;

    void setMaxRetries(int retries) { m_maxRetries = retries; }
    int maxRetries() const { return m_maxRetries; }
    int retriesUsed() const { return m_retriesUsed; }
    bool reconnecting() const { return m_reconnecting; }
    bool loginHeld() const { return m_held; }

    // The caster accepted this connection's login; it has not held yet.
    void loginAccepted() { m_held = false; }
    // This connection's login held. True when that ends a reconnection as a success (to be said);
    // false for the first login of a run, or a login that had held already.
    bool holdLogin();
    // A connection ended that had logged in or was an attempt of the reconnection under way. True
    // when this begins a new reconnection (to be said), with all its retries: no reconnection was
    // under way. Otherwise the ended attempt failed and the reconnection goes on.
    bool connectionLost();
    // Takes one retry of the reconnection under way; false when all are spent.
    bool takeRetry();
    // The reconnection is over without success (retries spent, a stop, a refusal), or the run ends.
    void giveUp();

private:
    int m_maxRetries = MaxRetries;
    int m_retriesUsed = 0;
    bool m_reconnecting = false;
    bool m_held = false;
};
