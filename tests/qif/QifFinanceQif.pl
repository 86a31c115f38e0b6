# Prints what Perl's Finance::QIF reads in a QIF file, TAB-separated, one transaction a line:
# TRN  header  date  amount  payee  memo  cheque number
# The file's texts are Windows-1252; they are printed in UTF-8.
use strict;
use warnings;
use Encode qw(decode);
use Finance::QIF;

binmode(STDOUT, ":encoding(UTF-8)");
my $qif = Finance::QIF->new(file => $ARGV[0], autodetect => 1);
while (my $record = $qif->next()) {
    my @fields = map { decode("cp1252", $record->{$_} // "") } qw(header date transaction payee memo number);
    print join("\t", "TRN", @fields), "\n";
}
