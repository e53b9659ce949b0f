#pragma once

// Root reads and writes files whatever their permission bits say, and CI runs the tests
// as root. While a PermissionBits object lives, the calling thread works without the two
// capabilities that allow this, so the bits hold for root as for any other user.
class PermissionBits
{
public:
    PermissionBits();
    ~PermissionBits();
    PermissionBits(const PermissionBits &) = delete;
    PermissionBits &operator=(const PermissionBits &) = delete;

    // False when the capabilities could not be put aside: the bits do not bind root then.
    bool enforced() const { return m_enforced; }

private:
    bool m_enforced = true;
    bool m_dropped = false;
};
