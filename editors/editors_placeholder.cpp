// The editors subsystem.
namespace {}
