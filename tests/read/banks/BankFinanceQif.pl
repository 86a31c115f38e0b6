# Prints what Perl's Finance::QIF reads in a QIF file, TAB-separated, one record a line, in UTF-8:
# ACCOUNT  name  description  type       (an !Account record)
# TRN      header  date  amount  memo    (a transaction; the amount with two decimals after a point)
# The file's texts are Windows-1252. Any warning of the reader (an unknown field, a line it cannot
# place) stops the script.
use strict;
use warnings;
use Encode qw(decode);
use Finance::QIF;

local $SIG{__WARN__} = sub { die "Finance::QIF: $_[0]" };
binmode(STDOUT, ":encoding(UTF-8)");
my $qif = Finance::QIF->new(file => $ARGV[0], autodetect => 1);
while (my $record = $qif->next()) {
    my %text = map { $_ => decode("cp1252", $record->{$_} // "") } keys %$record;
    if ($record->{header} eq "Account") {
        print join("\t", "ACCOUNT", map { $text{$_} // "" } qw(name description type)), "\n";
    } else {
        print join("\t", "TRN", $text{header}, $text{date}, sprintf("%.2f", $text{transaction}), $text{memo}), "\n";
    }
}
